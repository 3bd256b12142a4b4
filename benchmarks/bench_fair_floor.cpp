// The fair floor for bench_startup: a plain program with Qt Widgets and Sql
// only that does the login's own work, written as anyone would write it
// without the program's layers: the login's 23 controls by kind with their
// fonts and pictures, the four database files opened as the program opens
// them, and one look at every process. Prints "shown <peak KiB>" once the
// window is shown and the event loop has run, then ends.
//
// bench_fair_floor FOLDER   (an installation folder)

#include "ShownReport.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QUrl>

namespace {

QFont arial(int points, bool bold)
{
    QFont font(QStringLiteral("Arial"), points);
    font.setBold(bold);
    return font;
}

// A width of 0 or less means "natural size": the widget is only moved, then sized to its content,
// so "Version : " with 0, 0 gets the room its text needs. The same pointer comes back, so a call
// can be chained or kept in a variable.
template <typename W> W* place(W* w, int x, int y, int width, int height, const QFont& font)
{
    // The font goes first because adjustSize() measures the text with the font then in force.
    w->setFont(font);
    if (width > 0)
        w->setGeometry(x, y, width, height);
    else {
        w->move(x, y);
        w->adjustSize();
    }
    return w;
}

QPixmap picture(QSize size, const QColor& from, const QColor& to, const QString& text)
{
    QPixmap pixmap(size);
    QPainter p(&pixmap);
    // The gradient runs straight down, from y = 0 to the full height, and the fill covers every
    // pixel; a new QPixmap of a given size starts with undefined content.
    QLinearGradient gradient(0, 0, 0, size.height());
    gradient.setColorAt(0, from);
    gradient.setColorAt(1, to);
    p.fillRect(pixmap.rect(), gradient);
    if (!text.isEmpty()) {
        p.setFont(arial(9, true));
        p.setPen(Qt::white);
        p.drawText(pixmap.rect(), Qt::AlignCenter, text);
    }
    return pixmap;
}

// The connection stays registered under its name after db goes out of scope, so the file remains
// open while the window is built and shown. The result depends on open() alone.
bool openDatabase(const QString& path, const QString& name)
{
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
    QUrl url = QUrl::fromLocalFile(path);
    // mode=rw lets SQLite open an existing file but not create one, so a missing file fails
    // instead of becoming an empty database. It takes effect only with QSQLITE_OPEN_URI below.
    url.setQuery(QStringLiteral("mode=rw"));
    db.setDatabaseName(url.toString(QUrl::FullyEncoded));
    db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_URI;QSQLITE_BUSY_TIMEOUT=5000"));
    if (!db.open())
        return false;
    // SQLite puts off reading a file until the first statement; listing the tables makes it read
    // the header and the schema.
    QSqlQuery tables(db);
    tables.exec(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table'"));
    while (tables.next()) {
    }
    // This setting belongs to the connection, not to the file, so each open has to make it again.
    QSqlQuery(db).exec(QStringLiteral("PRAGMA synchronous = FULL"));
    return true;
}

// The names of the user's processes, as the login looks for another copy.
int processesNamed(const QString& name)
{
    int found = 0;
    const QDir proc(QStringLiteral("/proc"));
    for (const QString& pid : proc.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        // Process folders have numeric names; others, such as "self" and "sys", are passed over.
        if (!pid.front().isDigit())
            continue;
        QFile comm(proc.filePath(pid + QStringLiteral("/comm")));
        // The kernel ends comm with a newline, hence the trim, and cuts names to 15 bytes;
        // "ruvo_ZEzed.exe" has 14 and still matches whole. A process that ends before its file is
        // opened is not counted.
        if (comm.open(QIODevice::ReadOnly) && comm.readAll().trimmed() == name.toLocal8Bit())
            ++found;
    }
    return found;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    if (argc < 2)
        return 2;
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    // Each file name is also the connection name, so the names must differ: adding one again would
    // replace the earlier connection.
    for (const char* file : {"lodge.dll", "svrchk.mdb", "winsyst.dll", "offlinedata.mdb"}) {
        if (!openDatabase(folder.filePath(QLatin1String(file)), QLatin1String(file)))
            return 1;
    }
    (void)processesNamed(QStringLiteral("ruvo_ZEzed.exe"));

    QWidget form;
    form.setWindowFlags(Qt::Window | Qt::FramelessWindowHint | Qt::Tool);
    form.setFixedSize(550, 455);
    // Made first, so it lies beneath the siblings that overlap it. Its geometry is already set
    // when size() is read for the picture.
    auto* background = place(new QLabel(&form), 1, 0, 550, 294, QFont());
    background->setPixmap(picture(background->size(), QColor(20, 60, 120), QColor(10, 30, 70), {}));
    auto* emblem = place(new QLabel(&form), 46, 105, 97, 111, QFont());
    emblem->setPixmap(
        picture(emblem->size(), QColor(30, 60, 140), QColor(10, 20, 60), QStringLiteral("POLICE")));
    place(new QLabel(QStringLiteral("Version : "), &form), 19, 45, 0, 0, arial(8, true));
    place(new QLabel(QStringLiteral("Tarvell Ostrun City Police Area"), &form), 305, 39, 0, 0,
          arial(10, true));
    int y = 126;
    for (const char* prompt : {"Your Name", "Username", "Password"}) {
        place(new QLabel(QLatin1String(prompt), &form), 176, y, 110, 24, arial(10, true));
        auto* box = place(new QLineEdit(&form), 294, y, 133, 24, arial(10, false));
        // The rows fall at y = 126, 152 and 178, so this picks the third, Password.
        if (y == 178)
            box->setEchoMode(QLineEdit::Password);
        y += 26;
    }
    place(new QPushButton(QStringLiteral("Login"), &form), 431, 148, 104, 31, arial(11, true));
    place(new QPushButton(QStringLiteral("Manual Update"), &form), 226, 241, 109, 27, arial(9, true));
    place(new QPushButton(QStringLiteral("Live Support"), &form), 338, 241, 90, 27, arial(9, true));
    place(new QPushButton(QStringLiteral("Exit"), &form), 431, 241, 90, 27, arial(9, true));
    place(new QLabel(QStringLiteral("Hotel Name"), &form), 1, 282, 550, 22, arial(12, true));
    // Labels in the band are placed relative to it: y = 2 there is y = 308 in the form.
    auto* band = place(new QFrame(&form), 1, 306, 550, 150, QFont());
    place(new QLabel(QStringLiteral("Web-based Link:-"), band), 191, 2, 0, 0, arial(12, true));
    QFont link = arial(11, true);
    link.setUnderline(true);
    place(new QLabel(QStringLiteral("http://127.0.0.1/webform"), band), 53, 29, 453, 32, link);
    place(new QLabel(QStringLiteral("ANDROID Version:-"), band), 183, 70, 0, 0, arial(12, true));
    place(new QLabel(QStringLiteral("Download \" KORVALE \" from Google Play Store"), band), 50, 98, 457, 49,
          link);
    // An explicit hide() keeps these three hidden when form.show() shows the other children.
    place(new QLabel(&form), 0, 0, 0, 0, QFont())->hide();
    place(new QComboBox(&form), 0, 0, 80, 21, QFont())->hide();
    place(new QPushButton(QStringLiteral("Synch"), &form), 0, 0, 60, 25, QFont())->hide();
    form.show();
    reportShownThenQuit();
    return QApplication::exec();
}
