#pragma once

#include "platform/PagePane.h"
#include "ui/ControlLibrary.h"
#include "ui/WidgetColours.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <QWidget>

#include <span>

namespace stayvex {

// What a control of a form's table is.
enum class ControlKind
{
    Label,          // QLabel; width 0 sizes it to its text
    LinkLabel,      // QLabel with a hand cursor, clicked through ControlSet::onClick
    TextBox,        // QLineEdit
    PasswordBox,    // QLineEdit showing '#' for every character (set by the builder)
    MultiLineBox,   // QPlainTextEdit
    Button,         // GradientButton (the shaded push button)
    PlainButton,    // QPushButton
    OptionButton,   // QRadioButton
    CheckBox,       // QCheckBox
    DropDownList,   // QComboBox, no typing
    ComboBox,       // QComboBox, editable
    ListBox,        // QListWidget
    ListView,       // QTreeWidget in report view: column 0 is a row's text, 1.. its sub-items
    Panel,          // QFrame without border; holds other controls
    Frame,          // QGroupBox with a caption; holds other controls
    Image,          // QLabel showing a picture, scaled to fit
    DatePicker,     // QDateEdit (caption: display format)
    TimePicker,     // QTimeEdit
    ProgressBar,    // QProgressBar
    BrowserPane,    // a PagePane from the services' factory
    LibraryControl, // made by a control library beside the program (libraryClass); a Panel when none is there
};

// Bits of a control's look and behaviour; zero means "as the platform does".
struct ControlStyle
{
    quint32 fore = kNoColour;
    quint32 back = kNoColour;
    quint32 hoverFore = kNoColour; // buttons: colours while the pointer is over them
    quint32 hoverBack = kNoColour;
    const char* font = nullptr; // family, e.g. "Arial"
    double pointSize = 0;
    bool bold = false;
    Qt::Alignment align = {};
    bool hidden = false;
    bool disabled = false;
    bool readOnly = false;
    int maxLength = 0; // text boxes, single- and multi-line
    const char* tip = nullptr;
    bool wordWrap = false; // labels: lines break at blanks within the width
};

// One row of a form's control table. Geometry in twips inside the parent.
struct ControlDef
{
    const char* name; // objectName, e.g. "txt1(0)"
    ControlKind kind;
    const char* caption = ""; // text; for lists the column headers separated by '|'
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    const char* parent = nullptr;     // a Panel or Frame of the same table, or the form
    const char* labelledBy = nullptr; // the label whose caption names this control
    ControlStyle style = {};
    // LibraryControl: the class name a control library declares, and the
    // settings stored for this instance (none when nullptr).
    const char* libraryClass = nullptr;
    StoredProperties (*storedProperties)() = nullptr;
};

// The controls of one form, by name.
class ControlSet
{
public:
    QWidget* widget(const QString& name) const { return m_widgets.value(name); }
    template <typename T> T* get(const QString& name) const
    {
        return qobject_cast<T*>(m_widgets.value(name));
    }
    bool contains(const QString& name) const { return m_widgets.contains(name); }
    const QHash<QString, QWidget*>& all() const { return m_widgets; }

    // The text of a box, label, list or button by name (a combo box: its
    // shown text), and setting it. A label that the table sizes to its text
    // grows with it; a combo box shows the entry with that text, or none.
    QString text(const QString& name) const;
    void setText(const QString& name, const QString& value) const;

    // Runs the handler on a click of a button, option button, check box or
    // link label.
    void onClick(const QString& name, QObject* context, std::function<void()> handler) const;
    // Runs the handler on a double click of a list view row or a label.
    void onDoubleClick(const QString& name, QObject* context, std::function<void()> handler) const;

    void add(const QString& name, QWidget* w, bool sizedToText = false)
    {
        m_widgets.insert(name, w);
        if (sizedToText)
            m_sizedToText.insert(name);
    }

private:
    QHash<QString, QWidget*> m_widgets;
    QSet<QString> m_sizedToText; // labels of width 0 in the table
};

// Builds every control of the table on the form, in table order (later rows
// lie above earlier ones), and names each one for screen readers (see
// nameForScreenReaders): by the text it shows, or the text of the label that
// names it, as they are when the screen reader asks.
ControlSet buildControls(QWidget* form, std::span<const ControlDef> table,
                         const PagePaneFactory& makePagePane = {});

// The font a table row asks for, at the given scale of its point size.
QFont controlFont(const ControlStyle& style, const QFont& base);

} // namespace stayvex
