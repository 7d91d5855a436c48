#pragma once
// The network-display input: text records of an outside timing program,
// one or more per UDP datagram, fields separated by TABs. The reader splits
// a datagram into records, evaluates each on the active design's bindings
// and sends the resulting display commands; the console context it needs
// comes through NetworkDisplayHost, so that it runs without a window or a
// socket.

#include "console/core/competitor.h"
#include "console/core/design_bindings.h"
#include "console/core/project_state.h"
#include "console/core/run_time_timers.h"
#include "console/core/turn_budget.h"
#include "console/inputs/sender_queues.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <initializer_list>
#include <utility>
#include <optional>
#include <stdexcept>
#include <vector>

namespace vistrel::console {

// An error that ends the evaluation of a datagram (an invalid date, for
// example); its message goes to DLLMemo behind "Exception occured: ".
class RecordError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Field n (1-based) of a record: the text behind the (n-1)-th TAB up to the
// next TAB. A record of k fields gives field k again for every n > k. CRs
// are removed from the field, LFs stay.
QString GetRecordField(const QString& text, int n);

// A packed date (year * 65536 + month * 256 + day, each field signed) in the
// locale's short date format; RecordError when it is no valid date of
// the years 1 to 9999.
QString FormatPackedDate(qint32 packed);

// The result delay timers as the records drive them: the six kinds of
// TimerKind from DelayTimeFinishTime to DelayTimeLaneTimeImage.
class ResultDelayTimers {
public:
    virtual ~ResultDelayTimers() = default;
    // Sets the interval of every timer of the kind; starts or stops none.
    virtual void setDelayInterval(TimerKind kind, int ms) = 0;
    // The interval of the kind's timers.
    virtual int delayInterval(TimerKind kind) const = 0;
    // Enables the timer of one label (or image): a running one goes on with
    // its count, an interval of 0 never fires.
    virtual void startDelayTimer(TimerKind kind, int index) = 0;
    // Stops the timer of one label (or image).
    virtual void stopDelayTimer(TimerKind kind, int index) = 0;
    // Stops every timer of the six kinds.
    virtual void stopAllDelayTimers() = 0;
};

// What the records need from the console.
class NetworkDisplayHost {
public:
    virtual ~NetworkDisplayHost() = default;

    // One display command to the sender (SendDisplayCommand).
    virtual void send(const QString& command) = 0;
    // The active design's binding tables, MaxLabelIndex and HeatLaps.
    virtual DesignBindings& bindings() = 0;
    // The project's design table with CurrentDesign and CurrentEvent.
    virtual ProjectState& project() = 0;
    // The store of CompetitorCount competitors.
    virtual std::vector<TCompetitor>& competitors() = 0;
    // Activates a design entry (CurrentDesign is set already).
    virtual void activateDesign(int index) { (void)index; }
    // The work directory, with a trailing separator.
    virtual QString workDir() const { return {}; }
    // The result delay timers; nullptr while there are none.
    virtual ResultDelayTimers* delayTimers() { return nullptr; }
    // Decimals of the times shown ("Time Precision").
    virtual int timePrecision() const { return 2; }
    // The text behind a swim distance ("Distance unit for swimming").
    virtual QString swimDistanceUnit() const { return QStringLiteral("m"); }

    // The Debug tab is shown.
    virtual bool debugShown() const { return false; }
    // One line to the memos DLLMemo, Memo2 and SerEvents (the form keeps
    // each to its last lines and bytes, and shows a flood of them in
    // batches).
    virtual void addDllMemoLine(const QString& line) { (void)line; }
    // The same line so many times in a row (a run of empty records).
    virtual void addDllMemoLines(const QString& line, qsizetype times) {
        for (qsizetype i = 0; i < times; ++i)
            addDllMemoLine(line);
    }
    virtual void addMemo2Line(const QString& line) { (void)line; }
    virtual void addSerialEventLine(const QString& line) { (void)line; }
};

class NetworkDisplay {
public:
    explicit NetworkDisplay(NetworkDisplayHost& host) : m_host(host) {}
    NetworkDisplay(const NetworkDisplay&) = delete;
    NetworkDisplay& operator=(const NetworkDisplay&) = delete;

    // One datagram: decoded as UTF-8, split into records at line breaks when
    // it holds a CR LF, each record evaluated and echoed to DLLMemo. An
    // error ends the datagram with one "Exception occured: " line.
    void DisplayDataUDPRead(const QByteArray& data);

    // The same in steps, so that neither a large datagram nor a flood holds
    // the GUI thread or another sender's records: takeDatagram queues a
    // datagram behind the earlier ones of its sender (SenderQueues, which
    // bounds what waits and gives the senders their places in the turns: the
    // number of datagrams it dropped is returned);
    // evaluate serves the addresses in turn, RecordsPerTurn records of each
    // (each sender's in their order; a port's turn ends with a datagram
    // while other ports of its address wait), until no records are left or the
    // budget is spent, and returns true while records are left for a later
    // call. A run of empty records costs next to nothing: it is passed over
    // in one step, echoed as one batch of empty lines, and spends no budget.
    int takeDatagram(const QByteArray& data, const DatagramSender& from = {});
    bool evaluate(TurnBudget& budget);
    bool pending() const { return m_queues.pending(); }
    // Forgets every datagram waiting and what is left of those begun (the
    // input mode changed).
    void dropPending();

    static constexpr int RecordsPerTurn = 16;
    // One record; errors go to the caller.
    void EvaluateDisplayRecord(const QString& record);

    // Field 6 of the last "Time" record "LaneTime".
    int LastLaneTimePlace = 0;

    // Fields 1 to 10 of a record, as GetRecordField gives them; index 0 is
    // unused.
    using Fields = std::array<QString, 11>;
    static Fields SplitRecord(const QString& record);

private:
    void timeRecord(const Fields& f);
    void readyItem(const Fields& f);
    void runningTimeItem(const Fields& f);
    void reactionTimeItem(const Fields& f);
    void laneTimeItem(const Fields& f);
    // Starts the delay timer of a label or image, when there are timers.
    void startTimer(TimerKind kind, int index);
    void stopTimer(TimerKind kind, int index);
    // The competitor of a record's number; nullptr for a number outside
    // the store.
    const TCompetitor* competitor(int c);
    void competitorRecord(const Fields& f);
    void heatRecord(const Fields& f);
    void eventRecord(const Fields& f);
    void sessionRecord(const Fields& f);
    void meetRecord(const Fields& f);
    void settingsRecord(const Fields& f);
    void layoutRecord(const Fields& f);
    void switchToEvent(int event);
    void showListFlags(int c, const QString& nation);
    // The flag picture of a nation in the work directory's Flags folder;
    // empty when there is none or the text cannot be part of a file name.
    QString flagFile(const QString& nation) const;
    void sendText(int label, const QString& text);
    // Every label of the content gets the text (asked per label).
    void sendToContent(int content, const std::function<QString()>& text);
    // The item's value to the labels of its content; false for an item not
    // in the list.
    bool plainItem(const QString& item, const QString& v,
                   std::initializer_list<std::pair<const char16_t*, int>> items);
    // The last label of the walks (MaxLabelIndex, kept inside the table).
    int lastLabel();

    // One address's turn: up to RecordsPerTurn records of its datagrams.
    void serveTurn(TurnBudget& budget);

    NetworkDisplayHost& m_host;
    SenderQueues m_queues;
};

} // namespace vistrel::console
