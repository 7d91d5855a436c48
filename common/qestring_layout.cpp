// QeString::AdjustFormLayout: the layout fix-up applied to a Qt form.

#include "common/form_layout.h"
#include "common/qestring.h"

#include <QHash>
#include <QLayout>
#include <QRect>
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

// Widget geometry stays in what Qt can hold: sizes up to QWIDGETSIZE_MAX and
// positions far enough from the int limits that position + size cannot wrap.
QRect boundedRect(int left, int top, int width, int height) {
    constexpr int maxPos = std::numeric_limits<int>::max() - QWIDGETSIZE_MAX - 1;
    return QRect(std::clamp(left, -maxPos, maxPos), std::clamp(top, -maxPos, maxPos),
                 std::clamp(width, 0, QWIDGETSIZE_MAX), std::clamp(height, 0, QWIDGETSIZE_MAX));
}

} // namespace

void QeString::AdjustFormLayout(QWidget* form) {
    // A form arranged by a layout sizes its controls itself.
    if (form == nullptr || form->layout() != nullptr)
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
    for (QObject* child : form->children()) {
        auto* widget = qobject_cast<QWidget*>(child);
        // Child windows (dialogs owned by the form) are not placed on it.
        if (widget == nullptr || widget->isWindow())
            continue;
        const QRect r = widget->geometry();
        widgets.push_back(widget);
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
    if (newFormRect != formRect)
        form->setGeometry(newFormRect);
}
