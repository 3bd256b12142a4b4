/*
 * Turns a form's table of control definitions into live widgets and gives access to them by name.
 * buildControls() goes through the table twice: the first pass creates, names, styles, places and
 * registers the widgets, so a container must stand before the controls inside it; the second sets
 * the names for screen readers, which may refer to labels further down. The ControlSet it returns
 * then reads and writes texts and attaches handlers, choosing the call by the widget's actual
 * type. The widgets belong to their Qt parents.
 */
#include "ui/ControlTable.h"

#include "ui/AccessibleNames.h"
#include "ui/ControlLibraries.h"
#include "ui/EventHook.h"
#include "ui/FormControls.h"
#include "ui/GradientButton.h"
#include "ui/TextLimit.h"
#include "ui/Twips.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QRadioButton>
#include <QTimeEdit>
#include <QTreeWidget>

namespace stayvex {

namespace {

// A left-button event of the given type on a widget that has no signal for it
// runs the handler instead of reaching the widget.
void onLeftButton(QWidget* w, QEvent::Type type, QObject* context, std::function<void()> handler)
{
    onEvent(
        w, type,
        [handler = std::move(handler)](QEvent* event) {
            // The cast relies on the type being a mouse event. Returning false lets other buttons
            // through to the widget; true ends the event here.
            if (static_cast<QMouseEvent*>(event)->button() != Qt::LeftButton)
                return false;
            handler();
            return true;
        },
        context);
}

// A label without a buddy draws "&" as it stands, so the table's doubled mark is halved here: "Bed
// && Board" becomes "Bed & Board". Button captions keep it, as Qt decodes it there.
QString plainCaption(const char* caption)
{
    QString text = QString::fromUtf8(caption);
    text.replace(QStringLiteral("&&"), QStringLiteral("&"));
    return text;
}

// The caption's meaning depends on the kind: the text of boxes and buttons, the column headings of
// a list view, the display format of a date or time picker. Drop-down lists, list boxes, panels,
// images and progress bars ignore it.
QWidget* create(const ControlDef& def, QWidget* parent, const PagePaneFactory& makePagePane)
{
    const QString caption = QString::fromUtf8(def.caption);
    switch (def.kind) {
    case ControlKind::Label:
    case ControlKind::LinkLabel: {
        auto* label = new QLabel(plainCaption(def.caption), parent);
        // Keeps Qt from reading a text with tags in it as rich text.
        label->setTextFormat(Qt::PlainText);
        if (def.kind == ControlKind::LinkLabel)
            label->setCursor(Qt::PointingHandCursor);
        return label;
    }
    case ControlKind::TextBox:
    case ControlKind::PasswordBox: {
        auto* box = new QLineEdit(caption, parent);
        if (def.kind == ControlKind::PasswordBox) {
            box->setEchoMode(QLineEdit::Password);
            box->setStyleSheet(QStringLiteral("lineedit-password-character: 35;")); // '#'
        }
        return box;
    }
    case ControlKind::MultiLineBox:
        return new QPlainTextEdit(caption, parent);
    case ControlKind::Button:
        return new GradientButton(caption, parent);
    case ControlKind::PlainButton:
        return new QPushButton(caption, parent);
    case ControlKind::OptionButton:
        return new QRadioButton(caption, parent);
    case ControlKind::CheckBox:
        return new QCheckBox(caption, parent);
    case ControlKind::DropDownList:
    case ControlKind::ComboBox: {
        auto* combo = new QComboBox(parent);
        // Comes before the text, since only an editable combo box has a line to put it in. It also
        // decides which accessible interface the box gets (AccessibleNames.cpp).
        combo->setEditable(def.kind == ControlKind::ComboBox);
        if (combo->isEditable())
            combo->setEditText(caption);
        return combo;
    }
    case ControlKind::ListBox:
        return new QListWidget(parent);
    case ControlKind::ListView: {
        auto* list = new QTreeWidget(parent);
        list->setRootIsDecorated(false);
        list->setUniformRowHeights(true);
        list->setAllColumnsShowFocus(true);
        list->setSelectionBehavior(QAbstractItemView::SelectRows);
        list->setSelectionMode(QAbstractItemView::SingleSelection);
        // "Name|Room|Date" makes three columns.
        const QStringList headers = caption.split(QLatin1Char('|'));
        list->setColumnCount(static_cast<int>(headers.size()));
        list->setHeaderLabels(headers);
        list->header()->setStretchLastSection(false);
        return list;
    }
    case ControlKind::Panel: {
        auto* panel = new QFrame(parent);
        panel->setFrameShape(QFrame::NoFrame);
        return panel;
    }
    case ControlKind::Frame:
        return new QGroupBox(caption, parent);
    case ControlKind::Image: {
        auto* image = new QLabel(parent);
        image->setScaledContents(true);
        image->setFrameShape(QFrame::Box);
        return image;
    }
    case ControlKind::DatePicker: {
        auto* date = new QDateEdit(parent);
        date->setCalendarPopup(true);
        date->setDisplayFormat(caption.isEmpty() ? QStringLiteral("dd/MM/yyyy") : caption);
        return date;
    }
    case ControlKind::TimePicker: {
        auto* time = new QTimeEdit(parent);
        time->setDisplayFormat(caption.isEmpty() ? QStringLiteral("hh:mm:ss AP") : caption);
        return time;
    }
    case ControlKind::ProgressBar:
        return new QProgressBar(parent);
    case ControlKind::BrowserPane:
        if (makePagePane)
            return makePagePane(parent);
        return new QWidget(parent);
    case ControlKind::LibraryControl:
        if (QWidget* control = createLibraryControl(
                QString::fromUtf8(def.libraryClass),
                def.storedProperties ? def.storedProperties() : StoredProperties{}, parent)) {
            // Tells applyColours() to leave the control alone. The panel that stands in for a
            // missing library has no such mark and takes the table's colours.
            control->setProperty(kOwnsItsParts, true);
            return control;
        }
        // Without its library the control's place stays a plain panel.
        return create({.name = def.name, .kind = ControlKind::Panel}, parent, makePagePane);
    }
    return new QWidget(parent);
}

void applyColours(QWidget* w, const ControlDef& def)
{
    const ControlStyle& s = def.style;
    if (w->property(kOwnsItsParts).toBool())
        return; // a library's control keeps the colours of its stored settings
    // This button has its own colour setters, so the palette is left alone. setColours() takes
    // both colours at once; one missing from the table is passed back as it is now.
    if (auto* button = qobject_cast<GradientButton*>(w)) {
        if (s.fore != kNoColour || s.back != kNoColour)
            button->setColours(s.fore != kNoColour ? oleColour(s.fore) : button->foreColor(),
                               s.back != kNoColour ? oleColour(s.back) : button->backColor());
        // With just one hover colour given, the other becomes white for the text or red for the
        // back.
        if (s.hoverFore != kNoColour || s.hoverBack != kNoColour)
            button->setHoverColours(s.hoverFore != kNoColour ? oleColour(s.hoverFore) : QColor(Qt::white),
                                    s.hoverBack != kNoColour ? oleColour(s.hoverBack) : QColor(Qt::red));
        return;
    }
    // A panel's colours are its own: the boxes and lists inside it inherit the
    // palette, so a container sets only the roles that paint the container.
    const bool container = def.kind == ControlKind::Panel || def.kind == ControlKind::Frame;
    QPalette pal = w->palette();
    if (s.fore != kNoColour) {
        pal.setColor(QPalette::WindowText, oleColour(s.fore));
        if (!container) {
            pal.setColor(QPalette::Text, oleColour(s.fore));
            pal.setColor(QPalette::ButtonText, oleColour(s.fore));
        }
    }
    if (s.back != kNoColour) {
        pal.setColor(QPalette::Window, oleColour(s.back));
        if (!container) {
            pal.setColor(QPalette::Base, oleColour(s.back));
            pal.setColor(QPalette::Button, oleColour(s.back));
        }
        // Without it a plain child widget or label does not paint its Window colour and the parent
        // shows through.
        w->setAutoFillBackground(true);
    }
    w->setPalette(pal);
}

void applyBehaviour(QWidget* w, const ControlDef& def)
{
    const ControlStyle& s = def.style;
    if (auto* box = qobject_cast<QLineEdit*>(w)) {
        if (s.maxLength > 0)
            box->setMaxLength(s.maxLength);
        box->setReadOnly(s.readOnly);
        if (s.align)
            box->setAlignment(s.align);
    } else if (auto* label = qobject_cast<QLabel*>(w)) {
        if (s.align)
            label->setAlignment(s.align);
        label->setWordWrap(s.wordWrap);
    } else if (auto* text = qobject_cast<QPlainTextEdit*>(w)) {
        text->setReadOnly(s.readOnly);
        if (s.maxLength > 0)
            limitLength(text, s.maxLength);
    }
    if (s.tip)
        w->setToolTip(QString::fromUtf8(s.tip));
    w->setEnabled(!s.disabled);
    // Called for visible controls too: a child added to a form already on screen stays hidden
    // until it is shown.
    w->setVisible(!s.hidden);
}

} // namespace

// A name or size left out keeps the base's, and bold can be switched on, but an inherited bold
// cannot be switched off. On a base of Arial 8, a style with just size 12 gives Arial 12.
QFont controlFont(const ControlStyle& style, const QFont& base)
{
    QFont font = base;
    if (style.font)
        font.setFamily(QString::fromUtf8(style.font));
    if (style.pointSize > 0)
        font.setPointSizeF(style.pointSize);
    if (style.bold)
        font.setBold(true);
    return font;
}

ControlSet buildControls(QWidget* form, std::span<const ControlDef> table,
                         const PagePaneFactory& makePagePane)
{
    ControlSet set;
    for (const ControlDef& def : table) {
        QWidget* parent = def.parent ? set.widget(QString::fromUtf8(def.parent)) : form;
        Q_ASSERT_X(parent, "buildControls", def.name);
        // Where asserts are compiled out, a control whose parent is not found lands on the form
        // itself, and its position then counts from the form.
        if (!parent)
            parent = form;
        QWidget* w = create(def, parent, makePagePane);
        w->setObjectName(QString::fromUtf8(def.name));
        // Comes before sizing, since adjustSize() measures the text in this font. w->font()
        // already holds what the parent passes down, so a panel's font reaches the controls inside
        // it.
        w->setFont(controlFont(def.style, w->font()));
        applyColours(w, def);
        // Both measures must be given; with either at zero the control keeps its corner and takes
        // the size its contents ask for.
        if (def.width > 0 && def.height > 0) {
            w->setGeometry(twipsRect(def.left, def.top, def.width, def.height));
        } else {
            w->move(twipsToPixels(def.left), twipsToPixels(def.top));
            w->adjustSize();
        }
        applyBehaviour(w, def);
        w->raise();
        // Marks labels without a width, so that setText() fits them again to a new text.
        set.add(w->objectName(), w, def.kind == ControlKind::Label && def.width == 0);
    }
    // Names for screen readers, once every label of the table exists.
    for (const ControlDef& def : table) {
        QWidget* w = set.widget(QString::fromUtf8(def.name));
        QLabel* namedBy = def.labelledBy ? set.get<QLabel>(QString::fromUtf8(def.labelledBy)) : nullptr;
        const bool heardByItsText = def.kind == ControlKind::Label || def.kind == ControlKind::LinkLabel ||
                                    def.kind == ControlKind::Button || def.kind == ControlKind::PlainButton ||
                                    def.kind == ControlKind::OptionButton ||
                                    def.kind == ControlKind::CheckBox || def.kind == ControlKind::Frame;
        // The fallback counts just for an unlabelled control outside the kinds above, such as a
        // text box: it is heard by its tip, or by its object name when it has none.
        nameForScreenReaders(w, namedBy, heardByItsText,
                             def.style.tip ? QString::fromUtf8(def.style.tip) : w->objectName());
    }
    return set;
}

// A name that finds no widget falls through the casts and gives an empty text, as do kinds without
// a branch here, such as date pickers, frames and lists.
QString ControlSet::text(const QString& name) const
{
    QWidget* w = widget(name);
    if (auto* line = qobject_cast<QLineEdit*>(w))
        return line->text();
    if (auto* box = qobject_cast<QPlainTextEdit*>(w))
        return box->toPlainText();
    if (auto* label = qobject_cast<QLabel*>(w))
        return label->text();
    if (auto* combo = qobject_cast<QComboBox*>(w))
        return combo->currentText();
    if (auto* button = qobject_cast<QAbstractButton*>(w))
        return button->text();
    return {};
}

// A run-time value is taken as it stands; plainCaption() is not applied to it. A combo box selects
// the entry equal to the value, letter case included, or none when findText() returns -1.
void ControlSet::setText(const QString& name, const QString& value) const
{
    QWidget* w = widget(name);
    if (auto* line = qobject_cast<QLineEdit*>(w))
        line->setText(value);
    else if (auto* box = qobject_cast<QPlainTextEdit*>(w))
        box->setPlainText(value);
    else if (auto* label = qobject_cast<QLabel*>(w)) {
        label->setText(value);
        if (m_sizedToText.contains(name))
            label->adjustSize();
    } else if (auto* combo = qobject_cast<QComboBox*>(w))
        combo->setCurrentIndex(combo->findText(value));
    else if (auto* button = qobject_cast<QAbstractButton*>(w))
        button->setText(value);
}

void ControlSet::onClick(const QString& name, QObject* context, std::function<void()> handler) const
{
    QWidget* w = widget(name);
    Q_ASSERT_X(w, "ControlSet::onClick", qPrintable(name));
    // The clicked signal also comes from the keyboard, while other widgets react to the mouse
    // alone. The connection ends when the context object is destroyed.
    if (auto* button = qobject_cast<QAbstractButton*>(w)) {
        QObject::connect(button, &QAbstractButton::clicked, context, [handler] { handler(); });
    } else if (w) {
        onLeftButton(w, QEvent::MouseButtonRelease, context, std::move(handler));
    }
}

void ControlSet::onDoubleClick(const QString& name, QObject* context, std::function<void()> handler) const
{
    QWidget* w = widget(name);
    Q_ASSERT_X(w, "ControlSet::onDoubleClick", qPrintable(name));
    // The signal comes from an item, so a double click on the empty part of the list runs nothing.
    if (auto* list = qobject_cast<QTreeWidget*>(w)) {
        QObject::connect(list, &QTreeWidget::itemDoubleClicked, context, [handler] { handler(); });
    } else if (w) {
        onLeftButton(w, QEvent::MouseButtonDblClick, context, std::move(handler));
    }
}

} // namespace stayvex
