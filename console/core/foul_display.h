#pragma once
// The fouls on the display labels (while the console counts them, and for
// the multisport console's fouls through the same colours and blink):
//  - contents 62..74 ("MS: Player 1 fouls" .. "MS: Player 13 fouls") show
//    the personal fouls of rows 1..13 with a font colour that warns one foul
//    before the maximum and marks the maximum, where the label also blinks;
//  - contents 75..78 show the penalty captions of the Player tab (time and
//    number of the first and second shown exclusion);
// each for position 6 (home) or 7 (guest).

#include "console/core/design_bindings.h"
#include "console/core/exclusions.h"
#include "console/core/label_command.h"
#include "console/core/run_time_timers.h"
#include "console/core/team.h"

#include <QString>
#include <array>
#include <functional>

namespace vistrel::console {

inline constexpr int ContentPlayer1Fouls = 62;  // .. 74 for row 13
inline constexpr int ContentPlayer13Fouls = 74;
inline constexpr int ContentPenaltyTime1 = 75;
inline constexpr int ContentPlayerPen1 = 76;
inline constexpr int ContentPenaltyTime2 = 77;
inline constexpr int ContentPlayerPen2 = 78;

// The personal-foul controls of the Player tab, as the form holds them.
class PersonalFoulSource {
public:
    virtual ~PersonalFoulSource() = default;
    // The text of HomeFoulE / GuestFoulE of the row.
    virtual QString foulText(Team team, int row) const = 0;
    // The position of HomeFoulUD / GuestFoulUD of the row.
    virtual int foulPosition(Team team, int row) const = 0;
    // The position of MaxPersonalFoulsUD.
    virtual int maxPersonalFouls() const = 0;
};

// The blink of a label that reaches the maximum: visible for the off
// timer's interval, dark for the on timer's, PersonalFoulBlinkCount times,
// ending visible. A label blinks once until its count is reset (design
// activation, a new period).
class LabelBlink {
public:
    using Send = std::function<void(const QString& command)>;

    // The label's two blink timers.
    class Timers {
    public:
        virtual ~Timers() = default;
        virtual void setBlinkTimer(TimerKind kind, int label, bool enabled) = 0;
    };

    // counts: LabelBlinkCount of the run-time timers.
    LabelBlink(std::array<int, LabelCount>& counts, Timers& timers, Send send)
        : m_counts(counts), m_timers(timers), m_send(std::move(send)) {}

    // "Blink Count for maximum personal fouls".
    int PersonalFoulBlinkCount = 5;

    // The label reaches the maximum: it starts to blink unless it has
    // blinked since the last reset.
    void start(int label);
    // LabelBlinkOffTimers[i] fired: a visible phase ends.
    void LabelBlinkOffTimerOnTimer(int label);
    // LabelBlinkOnTimers[i] fired: a dark phase ends.
    void LabelBlinkOnTimerOnTimer(int label);

    int count(int label) const { return isLabelIndex(label) ? m_counts[size_t(label)] : 0; }

private:
    std::array<int, LabelCount>& m_counts;
    Timers& m_timers;
    Send m_send;
};

// LabelBlink's timers as the run-time timer set holds them.
class RunTimeBlinkTimers : public LabelBlink::Timers {
public:
    explicit RunTimeBlinkTimers(RunTimeTimers& timers) : m_timers(timers) {}
    void setBlinkTimer(TimerKind kind, int label, bool enabled) override;

private:
    RunTimeTimers& m_timers;
};

// Settings the foul labels use (the form's members, from the settings).
struct FoulDisplaySettings {
    int PersonalFoulColor = 16777215;       // below the warning level
    int PersonalFoulWarningColor = 65535;   // one foul below the maximum
    int PersonalFoulMaxColor = 255;         // at or above the maximum
    bool ZeroFoulsAsBlank = false;          // a home count of 0 is sent empty
};

class FoulDisplay {
public:
    using Send = std::function<void(const QString& command)>;

    FoulDisplay(const DesignBindings& bindings, const PersonalFoulSource& fouls, const Exclusions& exclusions,
                LabelBlink& blink, Send send)
        : m_bindings(bindings), m_fouls(fouls), m_exclusions(exclusions), m_blink(blink), m_out{std::move(send), {}} {}

    FoulDisplaySettings settings;

    // The sender's check for a value a label shows already (no command is
    // built for it).
    void setShowsAlready(LabelOutput::ShowsAlready showsAlready) { m_out.showsAlready = std::move(showsAlready); }

    // Personal fouls (text, font colour, blink start) and penalty captions
    // of both teams to every bound label 0..MaxLabelIndex.
    void SendFoulLabels();

    // The personal foul count of a foul text: its decimal value, 0 when it
    // is not a number.
    static int foulCount(const QString& text);

private:
    struct ColourTexts {
        QString normal, warning, max;
    };
    void personalFouls(int label, Team team, int row, const ColourTexts& colours);

    const DesignBindings& m_bindings;
    const PersonalFoulSource& m_fouls;
    const Exclusions& m_exclusions;
    LabelBlink& m_blink;
    LabelOutput m_out;
};

} // namespace vistrel::console
