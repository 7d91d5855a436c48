#pragma once
// TNewDesign: the design-values dialog. It offers the canvas's window
// geometry and colours for a new design (New) and for the present one
// (Design Values), and it holds the four switches of the design that the
// design file writer obeys. One instance lives as long as the editor.

#include "designer/core/design_file.h"
#include "designer/core/design_values.h"
#include "designer/dialogs.h"

#include <QLabel>
#include <functional>
#include <memory>
#include <optional>

class QCheckBox;
class QLineEdit;
class QPushButton;
class TRegTools;

namespace vistrel::common {
class TUpDown;
}

namespace vistrel::designer {

// A panel whose colour is its value (a colour number of the display
// language); a click on it is reported. Its caption is a label's text.
class TColorPanel : public QLabel {
    Q_OBJECT
public:
    explicit TColorPanel(QWidget* parent = nullptr);
    qint32 color() const { return m_color; }
    void setColor(qint32 colorNumber);

signals:
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    qint32 m_color = 0;
};

// The canvas's colours and transparency as the dialog shows them.
struct DesignColors {
    qint32 background = 0;
    qint32 transparent = 0;
    bool transparency = false;
    bool operator==(const DesignColors&) const = default;
};

class TNewDesign : public TEditorDialog {
    Q_OBJECT
public:
    // Builds the dialog and runs its creation handler.
    explicit TNewDesign(QWidget* parent = nullptr);
    // Stores "Save Design as unicode" (FormDestroy).
    ~TNewDesign() override;

    // Creation handler; the editor's language command runs it again with
    // another sender to reload the texts. Both times "Save client info" is
    // switched on and "Save Design as Unicode" takes the stored value.
    void FormCreate(QObject* sender);
    void FormDestroy();
    void BGColorClick();
    void TrColorClick();

    // The four edits with their up-downs (0 to 10000).
    DesignValues values() const;
    void setValues(const DesignValues& values);
    // The sizes whose edits no longer show what setValues wrote there
    // (typed or stepped since).
    ChangedSizes changedSizes() const;
    DesignColors colors() const;
    void setColors(const DesignColors& colors);

    // The design's switches as the check boxes hold them.
    DesignSwitches switches() const;
    // Sets "Clear Client" and "Save client info" (what a design file
    // restores); the other two stay.
    void setFileSwitches(const DesignSwitches& switches);

    // The colour dialog: gets the owner and the start colour, returns the
    // chosen colour or nothing when cancelled. Tests replace it.
    using ColorChooser = std::function<std::optional<qint32>(QWidget* parent, qint32 start)>;
    static ColorChooser chooseColor;

    QLabel *XLabel1, *YLabel1, *WidthL, *HeightL, *BackgroundL, *TrColorL;
    QLineEdit *ClientX, *ClientY, *ClientWidth, *ClientHeight;
    common::TUpDown *ClientXUD, *ClientYUD, *ClientWidthUD, *ClientHeightUD;
    TColorPanel *BGColor, *TrColor;
    QCheckBox *Transparency, *SaveClientInfoCB, *ClearClientCB, *RecalcObjectsCB, *SaveAsUnicodeCB;
    QPushButton *Ok, *Cancel;

private:
    void chooseColorOf(TColorPanel* panel);

    std::unique_ptr<TRegTools> m_regTools;
    QString m_shownWidth, m_shownHeight;
    bool m_destroyed = false;
};

} // namespace vistrel::designer
