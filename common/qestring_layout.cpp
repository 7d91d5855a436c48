// QeString::AdjustFormLayout: the layout fix-up applied to a Qt form.

#include "common/form_layout.h"
#include "common/qestring.h"

#include <QHash>
#include <QLayout>
#include <QMainWindow>
#include <QRect>
#include <QScrollArea>
#include <QSplitter>
#include <QStackedWidget>
#include <QTabWidget>
#include <QVariant>
#include <QWidget>

#include <algorithm>
#include <limits>

namespace {

using vistrel::common::LayoutComponent;
using vistrel::common::LayoutForm;

// Qt classes standing in for the class library's controls. The exact class
// name is looked up, so a subclass is left alone as a subclass of a listed
// control is. A widget may name its class itself with the property "vclClass".
QString classNameOf(const QWidget* widget) {
    static const QHash<QString, QString> names = {
        {"QLabel", "TLabel"},
        {"QPushButton", "TButton"},
        {"QToolButton", "TSpeedButton"},
        {"QPlainTextEdit", "TMemo"},
        {"QTextEdit", "TMemo"},
        {"QComboBox", "TComboBox"},
        {"QLineEdit", "TEdit"},
        {"QCheckBox", "TCheckBox"},
        {"QRadioButton", "TRadioButton"},
        {"QListWidget", "TListBox"},
        {"QGroupBox", "TGroupBox"},
        {"QScrollBar", "TScrollBar"},
        {"QTabBar", "TTabControl"},
        {"QTabWidget", "TPageControl"},
        {"QProgressBar", "TProgressBar"},
        {"QSlider", "TTrackBar"},
        {"QSpinBox", "TUpDown"},
        {"QScrollArea", "TScrollBox"},
        {"QTableWidget", "TStringGrid"},
        {"QSplitter", "TSplitter"},
        {"QFrame", "TPanel"},
    };
    const QVariant own = widget->property("vclClass");
    if (own.isValid())
        return own.toString();
    return names.value(QString::fromLatin1(widget->metaObject()->className()));
}

// True when layout, or a layout nested in it, places widget.
bool layoutPlaces(const QLayout* layout, const QWidget* widget) {
    for (int i = 0; i < layout->count(); ++i) {
        QLayoutItem* item = layout->itemAt(i);
        if (item == nullptr)
            continue;
        if (item->widget() == widget)
            return true;
        const QLayout* inner = item->layout();
        if (inner != nullptr && inner != layout && layoutPlaces(inner, widget))
            return true;
    }
    return false;
}

// Qt classes (exact names) that only hold the program's controls and build
// no inner widgets of their own, and the class library's containers a widget
// may name itself as with "vclClass".
bool isPlainContainer(const QWidget* widget) {
    const QVariant own = widget->property("vclClass");
    if (own.isValid()) {
        static const QStringList containers = {"TPanel",     "TGroupBox",   "TRadioGroup",
                                               "TScrollBox", "TControlBar", "TTabSheet"};
        if (containers.contains(own.toString()))
            return true;
    }
    const QLatin1String name(widget->metaObject()->className());
    return name == QLatin1String("QWidget") || name == QLatin1String("QFrame") || name == QLatin1String("QGroupBox");
}

// The widgets inside widget whose children are controls the program placed:
// a plain container itself, the content of a scroll box, the pages of page
// and stacked controls, the panes of a splitter (and containers inside those).
// Any other control builds its own inner widgets (the scroll bars of a list,
// the edit of a spin box, the tab bar of a page control): they are parts of
// that one control, so they are never walked.
void collectHolders(QWidget* widget, std::vector<QWidget*>& holders) {
    if (widget == nullptr)
        return;
    if (auto* scrollBox = qobject_cast<QScrollArea*>(widget)) {
        collectHolders(scrollBox->widget(), holders);
    } else if (auto* pages = qobject_cast<QTabWidget*>(widget)) {
        for (int i = 0; i < pages->count(); ++i)
            collectHolders(pages->widget(i), holders);
    } else if (auto* stack = qobject_cast<QStackedWidget*>(widget)) {
        for (int i = 0; i < stack->count(); ++i)
            collectHolders(stack->widget(i), holders);
    } else if (auto* splitter = qobject_cast<QSplitter*>(widget)) {
        for (int i = 0; i < splitter->count(); ++i)
            collectHolders(splitter->widget(i), holders);
    } else if (isPlainContainer(widget)) {
        holders.push_back(widget);
    }
}

// Every control the program placed on holder and, depth first in creation
// order, inside it. A control that a layout places is not the program's to
// move and is left out, but controls placed inside it are still walked.
// Child windows (dialogs owned by the form) are not placed on it.
void collectControls(QWidget* holder, std::vector<QWidget*>& controls) {
    const QLayout* layout = holder->layout();
    for (QObject* child : holder->children()) {
        auto* widget = qobject_cast<QWidget*>(child);
        if (widget == nullptr || widget->isWindow())
            continue;
        if (layout == nullptr || !layoutPlaces(layout, widget))
            controls.push_back(widget);
        std::vector<QWidget*> inner;
        collectHolders(widget, inner);
        for (QWidget* h : inner)
            collectControls(h, controls);
    }
}

// A form whose controls a layout arranges keeps its bounds: the layout sizes
// it. A main window's own layout only frames its central widget, so there the
// central widget's layout counts.
bool formArrangedByLayout(const QWidget* form) {
    if (const auto* mainWindow = qobject_cast<const QMainWindow*>(form)) {
        const QWidget* central = mainWindow->centralWidget();
        return central != nullptr && central->layout() != nullptr;
    }
    return form->layout() != nullptr;
}

// Widget geometry stays in what Qt can hold: sizes up to QWIDGETSIZE_MAX and
// positions far enough from the int limits that position + size cannot wrap.
QRect boundedRect(int left, int top, int width, int height) {
    constexpr int maxPos = std::numeric_limits<int>::max() - QWIDGETSIZE_MAX - 1;
    return QRect(std::clamp(left, -maxPos, maxPos), std::clamp(top, -maxPos, maxPos),
                 std::clamp(width, 0, QWIDGETSIZE_MAX), std::clamp(height, 0, QWIDGETSIZE_MAX));
}

} // namespace

void QeString::AdjustFormLayout(QWidget* form) {
    if (form == nullptr)
        return;

    LayoutForm desc;
    const QRect formRect = form->geometry();
    desc.left = formRect.x();
    desc.top = formRect.y();
    desc.width = formRect.width();
    desc.height = formRect.height();
    // Qt geometry is the client area already, so the frame the fix-up
    // compensates for is the designed one (27) and nothing moves, unless the
    // form states another frame height in the property "frameHeight".
    int frame = vistrel::common::kLayoutFrameHeight;
    bool ok = false;
    const int ownFrame = form->property("frameHeight").toInt(&ok);
    if (ok)
        frame = ownFrame;
    desc.clientHeight = static_cast<int>(std::clamp<qint64>(
        qint64{desc.height} - frame, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
    desc.scaled = form->property("scaled").toBool();
    desc.fontSize = form->font().pointSize();

    std::vector<QWidget*> widgets;
    collectControls(form, widgets);
    for (QWidget* widget : widgets) {
        const QRect r = widget->geometry();
        desc.components.push_back(LayoutComponent{classNameOf(widget), r.x(), r.y(), r.width(), r.height(),
                                                  widget->property("anchorBottom").toBool()});
    }

    vistrel::common::adjustFormLayout(desc);

    // Write back only what changed: setting a geometry also marks a widget as
    // placed by the program, which changes how Qt sizes it when it is shown.
    for (std::size_t i = 0; i < widgets.size(); ++i) {
        const LayoutComponent& c = desc.components[i];
        const QRect r = boundedRect(c.left, c.top, c.width, c.height);
        if (r != widgets[i]->geometry())
            widgets[i]->setGeometry(r);
    }
    const QRect newFormRect = boundedRect(desc.left, desc.top, desc.width, desc.height);
    if (newFormRect != formRect && !formArrangedByLayout(form))
        form->setGeometry(newFormRect);
}
