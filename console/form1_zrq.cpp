// The ZRQ display-board input on the main form: its labels go out through
// the form's sender, its results fill the Serial tab's grid and current
// time, and it reads the orientation group and the lane-name edits.
#include "console/form1.h"
#include "console/form_inputs.h"
#include "console/radio_group.h"

#include <QLabel>
#include <QLineEdit>

namespace vistrel::console {

namespace {

class ZrqFormView final : public ZrqHost {
public:
    explicit ZrqFormView(TForm1& form) : m_form(form) {
        // Received text is shown as it is, never as markup.
        for (int row = 1; row <= TForm1::kGridRows; ++row)
            for (QLabel* label : {m_form.LaneCL[size_t(row)], m_form.RankCL[size_t(row)], m_form.TimeCL[size_t(row)]})
                label->setTextFormat(Qt::PlainText);
        m_form.MasterTimeL->setTextFormat(Qt::PlainText);
    }

    void send(const QString& command) override { m_form.SendDisplayCommand(command); }
    bool rankOriented() const override { return m_form.ZRQOrientationGB->itemIndex() != 0; }
    QString laneName(int lane) const override {
        const QLineEdit* edits[] = {m_form.CompetitorL1E, m_form.CompetitorL2E, m_form.CompetitorL3E,
                                    m_form.CompetitorL4E, m_form.CompetitorL5E, m_form.CompetitorL6E,
                                    m_form.CompetitorL7E, m_form.CompetitorL8E, m_form.CompetitorL9E,
                                    m_form.CompetitorL10E};
        return lane >= 1 && lane <= 10 ? edits[lane - 1]->text() : QString();
    }
    void setGridLane(int row, const QString& text) override { setCell(m_form.LaneCL, row, text); }
    void setGridRank(int row, const QString& text) override { setCell(m_form.RankCL, row, text); }
    void setGridTime(int row, const QString& text) override { setCell(m_form.TimeCL, row, text); }
    void setCurrentTime(const QString& text) override { m_form.MasterTimeL->setText(text); }

private:
    static void setCell(const std::array<QLabel*, TForm1::kGridRows + 1>& column, int row, const QString& text) {
        if (row >= 1 && row <= TForm1::kGridRows)
            column[size_t(row)]->setText(text);
    }

    TForm1& m_form;
};

} // namespace

void installZrqInput(TForm1& form, FormInputs& inputs) {
    inputs.zrqView = std::make_unique<ZrqFormView>(form);
    inputs.zrq = std::make_unique<ZrqInput>(*inputs.zrqView);
}

} // namespace vistrel::console
