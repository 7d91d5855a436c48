// The network-display records: transport, field splitting, dispatch and the
// control records "Settings" and "Layout".
#include "console/inputs/network_display.h"

#include "console/core/delay_timers.h"

#include "common/qestring.h"
#include "platform/numbers.h"
#include "platform/paths.h"
#include "platform/text_file.h"

#include <QDate>
#include <QFileInfo>
#include <QLocale>
#include <algorithm>

namespace vistrel::console {

namespace {

// A field read as an integer: def when it is no number (blanks, a kept LF
// or anything else than a sign and decimal digits make it none).
int intField(const QString& field, int def) {
    return platform::strToIntDef(field, def);
}

// The StartEvent numbers the "Layout" items switch to.
constexpr int EventRunningTime = 3;
constexpr int EventTotalTime = 20;
constexpr int EventStartlistSwimming = 33;

// Binding numbers of the records' labels and images.
constexpr int PositionCompetitorList = 5;
constexpr int ContentNation = 1;
constexpr int ContentStartNumber = 3;

// The first character of a name in the locale's upper case; empty for an
// empty name.
QString initial(const QString& name) {
    if (name.isEmpty())
        return {};
    const qsizetype length = name.size() > 1 && name.at(0).isHighSurrogate() ? 2 : 1;
    return QLocale().toUpper(name.left(length));
}

// A nation text is used as a part of a flag's file name only when it cannot
// lead out of the flags folder or name a device.
bool usableAsFileName(const QString& text) {
    if (text.contains(u'\\') || text.contains(u'/') || text.contains(u':') || text.contains(QLatin1String("..")))
        return false;
    return std::none_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x20 || c.unicode() == 0x7f; });
}

} // namespace

namespace {

// The signed day, month and year fields of a packed date.
struct DateFields {
    int day;
    int month;
    int year;
};

DateFields unpackDate(qint32 packed) {
    return {qint8(packed & 0xff), qint8((packed >> 8) & 0xff), qint16((packed >> 16) & 0xffff)};
}

// The packed date as a date; an invalid one when it is none. Years 1 to 9999
// only: the date conversion the timing programs are written for takes no
// others.
QDate packedDate(qint32 packed) {
    const auto [day, month, year] = unpackDate(packed);
    if (year < 1 || year > 9999)
        return {};
    return QDate(year, month, day);
}

} // namespace

QString FormatPackedDate(qint32 packed) {
    const QDate date = packedDate(packed);
    if (!date.isValid())
        throw RecordError("Invalid argument to date encode");
    return QLocale().toString(date, QLocale::ShortFormat);
}

namespace {

} // namespace

QString GetRecordField(const QString& text, int n) {
    qsizetype from = 0;
    for (int i = 1; i < n; ++i) {
        const qsizetype tab = text.indexOf(u'\t', from);
        if (tab < 0)
            break;
        from = tab + 1;
    }
    const qsizetype end = text.indexOf(u'\t', from);
    QString field = text.mid(from, end < 0 ? -1 : end - from);
    field.remove(u'\r');
    return field;
}

void NetworkDisplay::DisplayDataUDPRead(const QByteArray& data) {
    takeDatagram(data);
    TurnBudget whole = TurnBudget::unlimited();
    evaluate(whole);
}

int NetworkDisplay::takeDatagram(const QByteArray& data, const DatagramSender& from) {
    return m_queues.push(from, data);
}

void NetworkDisplay::dropPending() {
    m_queues.clear();
}

bool NetworkDisplay::evaluate(TurnBudget& budget) {
    // A fresh budget lets one turn through, whatever it costs.
    while (m_queues.pending()) {
        serveTurn(budget);
        if (budget.spent())
            break;
    }
    return m_queues.pending();
}

void NetworkDisplay::serveTurn(TurnBudget& budget) {
    const quint64 generation = m_queues.generation();
    int records = 0;
    while (true) {
        // The budget ends a turn only once it took a record: a budget whose
        // time ran out before the turn began (the thread was kept from the
        // processor) would else pass the sender over, and its records would
        // come after a whole round of the others'.
        const bool turnOver = records >= RecordsPerTurn || (records > 0 && budget.spent());
        // The next datagram may be another port's of the same address.
        if (m_queues.current().open.atEnd() && (turnOver || !m_queues.openNext()))
            break;
        DatagramRecords& open = m_queues.current().open;
        const bool multiLine = open.multiLine();
        // Empty records change nothing: passed over together (at most a
        // datagram's worth) whatever is left of the budget, their echo a
        // batch of empty lines.
        if (const qsizetype empty = open.skipEmpty()) {
            if (m_host.debugShown())
                m_host.addDllMemoLines(QString(), empty);
            continue;
        }
        if (open.atEnd())
            continue;
        if (turnOver)
            break;
        const QString record = open.next();
        budget.spend(record.size());
        ++records;
        try {
            EvaluateDisplayRecord(record);
            // A single record is not echoed when it is the running time,
            // which comes many times a second; records of a multi-line
            // datagram always are.
            if (m_host.debugShown() &&
                (multiLine || (!record.contains(QLatin1String("RunningTime")) &&
                               !record.contains(QLatin1String("Time\t1\tReady\t0")))))
                m_host.addDllMemoLine(record);
        } catch (const std::exception& e) {
            // The error ends the datagram: the records behind it are dropped.
            if (m_queues.generation() == generation)
                m_queues.current().open.clear();
            m_host.addDllMemoLine(QStringLiteral("Exception occured: ") + QString::fromUtf8(e.what()));
        }
        // The input mode changed while the record ran: what was queued is
        // gone.
        if (m_queues.generation() != generation)
            return;
    }
    if (m_queues.generation() == generation)
        m_queues.advance();
}

NetworkDisplay::Fields NetworkDisplay::SplitRecord(const QString& record) {
    // GetRecordField for fields 1 to 10 in one pass; the repeated last field
    // shares its text instead of copying it again.
    Fields f;
    qsizetype from = 0;
    for (int n = 1; n <= 10; ++n) {
        if (from < 0) {
            f[n] = f[n - 1];
            continue;
        }
        const qsizetype tab = record.indexOf(u'\t', from);
        f[n] = record.mid(from, tab < 0 ? -1 : tab - from);
        if (f[n].contains(u'\r'))
            f[n].remove(u'\r');
        from = tab < 0 ? -1 : tab + 1;
    }
    return f;
}

void NetworkDisplay::EvaluateDisplayRecord(const QString& record) {
    const Fields f = SplitRecord(record);
    const QString& type = f[1];
    if (type == u"Time")
        timeRecord(f);
    else if (type == u"Competitor")
        competitorRecord(f);
    else if (type == u"Heat")
        heatRecord(f);
    else if (type == u"Event")
        eventRecord(f);
    else if (type == u"Session")
        sessionRecord(f);
    else if (type == u"Meet")
        meetRecord(f);
    else if (type == u"Settings")
        settingsRecord(f);
    else if (type == u"Layout")
        layoutRecord(f);
}

void NetworkDisplay::sendText(int label, const QString& text) {
    m_host.send(QStringLiteral("Label ") + QString::number(label) + QStringLiteral(" Text ") + text);
}

int NetworkDisplay::lastLabel() {
    return std::clamp(m_host.bindings().MaxLabelIndex, -1, LabelCount - 1);
}

// "Competitor": field 2 the competitor number c, field 3 the item, field 4
// its value. The start number goes to the competitor's list labels for every
// item; the store and the other labels only for a competitor in the store.
void NetworkDisplay::competitorRecord(const Fields& f) {
    const int c = intField(f[2], -1);
    const DesignBindings& b = m_host.bindings();
    const int last = lastLabel();
    for (int i = 0; i <= last; ++i) {
        const LabelSettings& s = b.DesignLabelTable[size_t(i)];
        if (s.Content == ContentStartNumber && s.Position == PositionCompetitorList && c == s.Number + 1)
            sendText(i, f[2]);
    }
    std::vector<TCompetitor>& store = m_host.competitors();
    // A number outside the store changes nothing more.
    if (c < 0 || c >= CompetitorCount || size_t(c) >= store.size())
        return;
    TCompetitor& p = store[size_t(c)];
    const QString& item = f[3];
    const QString& v = f[4];

    // The text of a label of the given content, or nothing for a content
    // that the item does not fill.
    std::function<std::optional<QString>(int)> text;
    const auto one = [&](QString* member, int content) {
        *member = v;
        text = [content, &v](int k) { return k == content ? std::optional<QString>(v) : std::nullopt; };
    };
    if (item == u"FirstName") {
        one(&p.FirstName, 5);
    } else if (item == u"LastName") {
        p.LastName = v;
        text = [&](int k) -> std::optional<QString> {
            switch (k) {
            case 4: return v;
            case 6: return v + u' ' + p.FirstName;
            case 7: return p.FirstName + u' ' + v;
            case 121: return initial(p.FirstName) + QStringLiteral(". ") + v + QStringLiteral(", ") + p.ClubName;
            default: return std::nullopt;
            }
        };
    } else if (item == u"Code") {
        one(&p.Code, 97);
    } else if (item == u"Birthday") {
        // Stored before its labels are written: a value that is no date
        // stays in the store when a list label's date conversion raises.
        p.Birthday = intField(v, 0);
        text = [&](int k) { return k == 98 ? std::optional<QString>(FormatPackedDate(p.Birthday)) : std::nullopt; };
    } else if (item == u"Gender") {
        one(&p.Gender, 99);
    } else if (item == u"Nation") {
        one(&p.Nation, 8);
    } else if (item == u"TeamName") {
        one(&p.TeamName, 85);
    } else if (item == u"Class") {
        one(&p.Class, 100);
    } else if (item == u"ClubName") {
        p.ClubName = v;
        text = [&](int k) -> std::optional<QString> {
            if (k == 101)
                return v;
            if (k != 121)
                return std::nullopt;
            if (!p.FirstName.isEmpty())
                return initial(p.FirstName) + QStringLiteral(". ") + p.LastName + QStringLiteral(", ") + v;
            if (!p.LastName.isEmpty())
                return p.LastName + QStringLiteral(", ") + v;
            return v;
        };
    } else if (item == u"RelayName") {
        one(&p.RelayName, 102);
    } else if (item == u"HorseName") {
        one(&p.HorseName, 82);
    } else if (item == u"Sponsor") {
        one(&p.Sponsor, 103);
    } else {
        return;
    }
    for (int i = 0; i <= last; ++i) {
        const LabelSettings& s = b.DesignLabelTable[size_t(i)];
        if (s.Position != PositionCompetitorList || c != s.Number + 1)
            continue;
        if (const std::optional<QString> t = text(s.Content))
            sendText(i, *t);
    }
    if (item == u"Nation")
        showListFlags(c, v);
}

// The flag images of competitor c's list rows: the first of Flags/<nation>
// .png, .jpg, .gif in the work directory, or hidden.
void NetworkDisplay::showListFlags(int c, const QString& nation) {
    const DesignBindings& b = m_host.bindings();
    for (int j = 0; j < ImageCount; ++j) {
        const LabelSettings& s = b.DesignImageTable[size_t(j)];
        if (s.Content != ContentNation || s.Position != PositionCompetitorList || c != s.Number + 1)
            continue;
        const QString file = flagFile(nation);
        const QString image = QStringLiteral("Image ") + QString::number(j);
        if (file.isEmpty()) {
            m_host.send(image + QStringLiteral(" Visible 0"));
        } else {
            m_host.send(image + QStringLiteral(" File ") + file);
            m_host.send(image + QStringLiteral(" Visible 1"));
        }
    }
}

QString NetworkDisplay::flagFile(const QString& nation) const {
    if (nation.isEmpty() || !usableAsFileName(nation))
        return {};
    const QString base = m_host.workDir() + QStringLiteral("Flags/") + nation;
    for (const char* extension : {".png", ".jpg", ".gif"}) {
        // The folder may come from Windows, where "AUT" finds "aut.png".
        const QString path = platform::resolvePath(base + QLatin1String(extension));
        if (QFileInfo(path).isFile())
            return path;
    }
    return {};
}

// --- "Time" records -------------------------------------------------------

namespace {

constexpr int PositionPlace = 0;
constexpr int PositionCurrent = 1;
constexpr int ContentRunningTime = 10;
constexpr int ContentRank = 42;
constexpr int ContentLaneTime = 95;
constexpr int ContentReactionTime = 96;
constexpr int ContentSwimDistance = 133;
// The contents of a place row that "Ready" empties.
constexpr int FirstResultContent = 3;
constexpr int LastResultContent = 103;

bool isRunningTimeLabel(const LabelSettings& s) {
    return s.ChangeEvent == EventRunningTime && s.Content == ContentRunningTime && s.Position == PositionCurrent;
}

// The text of a lane time's value: a time, or the result code it stands for;
// nothing for a code below -4 (the label keeps its text).
std::optional<QString> laneTimeText(int t, int decimals) {
    if (t > 0)
        return QeString::FormatTimeLocal(t, decimals, 0);
    switch (t) {
    case 0: return QStringLiteral("0");
    case -1: return QStringLiteral(" ");
    case -2: return QStringLiteral("DSQ");
    case -3: return QStringLiteral("DNF");
    case -4: return QStringLiteral("DNS");
    default: return std::nullopt;
    }
}

// A packed birthday as day.month.year, each a plain signed number, whether
// or not it is a date (a competitor of whom none came shows 0.0.0).
QString birthdayText(qint32 packed) {
    const auto [day, month, year] = unpackDate(packed);
    return QString::number(day) + u'.' + QString::number(month) + u'.' + QString::number(year);
}

// The text of a place-row label that shows the competitor's data: one blank
// without a competitor; none for a content that is not the competitor's.
std::optional<QString> competitorText(int content, const TCompetitor* p) {
    static const std::pair<int, QString TCompetitor::*> members[] = {
        {4, &TCompetitor::LastName},   {5, &TCompetitor::FirstName},   {8, &TCompetitor::Nation},
        {97, &TCompetitor::Code},      {99, &TCompetitor::Gender},     {100, &TCompetitor::Class},
        {101, &TCompetitor::ClubName}, {102, &TCompetitor::RelayName}, {103, &TCompetitor::Sponsor}};
    const QString blank = QStringLiteral(" ");
    switch (content) {
    case 6: return p ? p->LastName + u' ' + p->FirstName : blank;
    case 7: return p ? p->FirstName + u' ' + p->LastName : blank;
    case 98: return p ? birthdayText(p->Birthday) : blank;
    // An empty first name gives an empty initial.
    case 121:
        return p ? initial(p->FirstName) + QStringLiteral(". ") + p->LastName + QStringLiteral(", ") + p->ClubName
                 : blank;
    default: break;
    }
    for (const auto& [c, member] : members)
        if (c == content)
            return p ? p->*member : blank;
    return std::nullopt;
}

} // namespace

const TCompetitor* NetworkDisplay::competitor(int c) {
    const std::vector<TCompetitor>& store = m_host.competitors();
    if (c < 0 || c >= CompetitorCount || size_t(c) >= store.size())
        return nullptr;
    return &store[size_t(c)];
}

void NetworkDisplay::startTimer(TimerKind kind, int index) {
    if (ResultDelayTimers* timers = m_host.delayTimers())
        timers->startDelayTimer(kind, index);
}

void NetworkDisplay::stopTimer(TimerKind kind, int index) {
    if (ResultDelayTimers* timers = m_host.delayTimers())
        timers->stopDelayTimer(kind, index);
}

// "Time": field 2 the competitor number, field 3 the item, field 4 the value
// (a time in 1/10000 s or a result code), field 6 the place, field 8 the lap,
// field 10 the swim distance. "FinishTime", "TotalTime", "IntermediateTime"
// and unknown items change nothing.
void NetworkDisplay::timeRecord(const Fields& f) {
    const QString& item = f[3];
    if (item == u"Ready")
        readyItem(f);
    else if (item == u"RunningTime")
        runningTimeItem(f);
    else if (item == u"ReactionTime")
        reactionTimeItem(f);
    else if (item == u"LaneTime")
        laneTimeItem(f);
}

// The start is armed: the running time shows its start value; with a value
// the place table, every reaction time and the place flags are cleared.
void NetworkDisplay::readyItem(const Fields& f) {
    const int v = intField(f[4], -1);
    const DesignBindings& b = m_host.bindings();
    const int last = lastLabel();
    for (int i = 0; i <= last; ++i) {
        const LabelSettings& s = b.DesignLabelTable[size_t(i)];
        if (isRunningTimeLabel(s)) {
            if (v < 0)
                sendText(i, QString());
            else if (v == 0)
                sendText(i, QStringLiteral("0") + QChar::fromLatin1(QeString::LocaleDecimalSeparator()) + u'0');
            else
                sendText(i, QeString::FormatTimeLocal(v, m_host.timePrecision(), 0));
        }
        if (v < 0)
            continue;
        if ((s.Position == PositionPlace && s.Content >= FirstResultContent && s.Content <= LastResultContent) ||
            s.Content == ContentReactionTime)
            sendText(i, QString());
    }
    if (v < 0)
        return;
    for (int j = 0; j < ImageCount; ++j) {
        const LabelSettings& s = b.DesignImageTable[size_t(j)];
        if (s.Content == ContentNation && s.Position == PositionPlace)
            m_host.send(QStringLiteral("Image ") + QString::number(j) + QStringLiteral(" Visible 0"));
    }
}

void NetworkDisplay::runningTimeItem(const Fields& f) {
    const int v = intField(f[4], -1);
    const QString text = v > 0    ? QeString::FormatTimeLocal(v, m_host.timePrecision(), 0)
                         : v == 0 ? QStringLiteral("0")
                                  : QStringLiteral(" ");
    const DesignBindings& b = m_host.bindings();
    const int last = lastLabel();
    for (int i = 0; i <= last; ++i)
        if (isRunningTimeLabel(b.DesignLabelTable[size_t(i)]))
            sendText(i, text);
}

// A reaction time: the rank labels of the place row and of the competitor
// get the place; the reaction-time labels of both get the signed reaction
// time, are shown again and start their delay timers.
void NetworkDisplay::reactionTimeItem(const Fields& f) {
    const int c = intField(f[2], -1);
    const int r = intField(f[6], -1);
    const QString rank = r > 0 ? f[6] : QStringLiteral(" ");
    const QString reaction = QeString::FormatTimeSigned(intField(f[4], 0), m_host.timePrecision(), 0);
    const DesignBindings& b = m_host.bindings();
    const int last = lastLabel();
    for (int i = 0; i <= last; ++i) {
        const LabelSettings& s = b.DesignLabelTable[size_t(i)];
        const bool selected = (s.Position == PositionPlace && r == s.Number + 1) ||
                              (s.Position == PositionCompetitorList && c == s.Number + 1);
        if (!selected)
            continue;
        if (s.Content == ContentRank) {
            sendText(i, rank);
        } else if (s.Content == ContentReactionTime) {
            sendText(i, reaction);
            const QString label = QStringLiteral("Label ") + QString::number(i);
            m_host.send(label + QStringLiteral(" Visible 0"));
            m_host.send(label + QStringLiteral(" Visible 1"));
            startTimer(TimerKind::DelayTimeReactionTime, i);
        }
    }
}

// A competitor's result: the row of its place (the next row when the last
// lane time had the same place, a tie) and the competitor's list labels get
// the result and the competitor's data; the place flag shows its nation.
void NetworkDisplay::laneTimeItem(const Fields& f) {
    const int c = intField(f[2], -1);
    const int p = intField(f[6], -1);
    const int t = intField(f[4], -1);
    const int lap = intField(f[8], -1);
    const QString& distance = f[10];
    const qsizetype point = distance.indexOf(u'.');
    const QString d = point < 0 ? QString() : distance.left(point);
    const bool hasDistance = intField(d, -1) > 0;
    const QString distanceText = d + m_host.swimDistanceUnit();

    // A number outside the store is no competitor: the rows get their
    // "no competitor" texts and the flags are hidden.
    const TCompetitor* const person = competitor(c);
    const DesignBindings& b = m_host.bindings();
    const bool timersRun = lap < b.HeatLaps;
    const int previous = LastLaneTimePlace;
    const auto tie = [&](int number) {
        return (number + 1 == p && p != previous) || (number == p && p == previous);
    };
    const int decimals = m_host.timePrecision();
    const int last = lastLabel();
    for (int i = 0; i <= last; ++i) {
        const LabelSettings& s = b.DesignLabelTable[size_t(i)];
        const bool place = s.Position == PositionPlace && tie(s.Number);
        const bool list = s.Position == PositionCompetitorList && c == s.Number + 1;
        std::optional<QString> text;
        bool timer = true;
        switch (s.Content) {
        case ContentStartNumber:
            if (place)
                text = person && t >= 0 ? f[2] : QStringLiteral(" ");
            break;
        case ContentRank:
            // The rank row follows the place itself, without the tie rule.
            if ((s.Position == PositionPlace && s.Number + 1 == p) || list)
                text = p > 0 && t >= 0 ? f[6] : QString();
            break;
        case ContentLaneTime:
            if (place || list) {
                text = laneTimeText(t, decimals);
                timer = t > 0;
            }
            break;
        case 122:
            if (place || list) {
                text = lap > 0 ? f[8] : QStringLiteral(" ");
                timer = false;
            }
            break;
        case ContentSwimDistance:
            if (place || list)
                text = hasDistance ? distanceText : QString();
            else if (s.Position == PositionCurrent && hasDistance && p == 1)
                text = distanceText;
            break;
        default:
            if (place)
                text = competitorText(s.Content, person);
            break;
        }
        if (!text)
            continue;
        sendText(i, *text);
        if (timer && timersRun)
            startTimer(TimerKind::DelayTimeLaneTime, i);
    }

    for (int j = 0; j < ImageCount; ++j) {
        const LabelSettings& s = b.DesignImageTable[size_t(j)];
        if (s.Content != ContentNation || s.Position != PositionPlace || !tie(s.Number))
            continue;
        const QString image = QStringLiteral("Image ") + QString::number(j);
        if (person && timersRun)
            startTimer(TimerKind::DelayTimeLaneTimeImage, j);
        const QString file = person ? flagFile(person->Nation) : QString();
        if (file.isEmpty()) {
            m_host.send(image + QStringLiteral(" Visible 0"));
            stopTimer(TimerKind::DelayTimeLaneTimeImage, j);
        } else {
            m_host.send(image + QStringLiteral(" File ") + file);
            m_host.send(image + QStringLiteral(" Visible 1"));
        }
    }
    LastLaneTimePlace = p;
}

void NetworkDisplay::sendToContent(int content, const std::function<QString()>& text) {
    const DesignBindings& b = m_host.bindings();
    const int last = lastLabel();
    for (int i = 0; i <= last; ++i)
        if (b.DesignLabelTable[size_t(i)].Content == content)
            sendText(i, text());
}

// Items of the heat, event, session and meet records that show their value
// (field 3) on every label of one content.
bool NetworkDisplay::plainItem(const QString& item, const QString& v,
                               std::initializer_list<std::pair<const char16_t*, int>> items) {
    for (const auto& [name, content] : items) {
        if (item == QStringView(name)) {
            sendToContent(content, [&] { return v; });
            return true;
        }
    }
    return false;
}

namespace {

// A start time in 1/10000 s as a clock time, empty when it is not above 0.
QString startTimeText(const QString& v) {
    const int time = intField(v, 0);
    return time > 0 ? QeString::FormatTimeLocal(time, 0, 0) : QString();
}

} // namespace

// "Heat": every heat record stops the result delay timers; field 2 the item,
// field 3 its value.
void NetworkDisplay::heatRecord(const Fields& f) {
    if (ResultDelayTimers* timers = m_host.delayTimers())
        timers->stopAllDelayTimers();
    m_host.addMemo2Line(QStringLiteral("New Heat info: Delete Timers"));
    const QString& item = f[2];
    const QString& v = f[3];
    if (plainItem(item, v, {{u"HeatName", 105}, {u"Description", 106}, {u"DistanceM", 108}, {u"SpeedMS", 109}}))
        return;
    if (item == u"StartTime") {
        sendToContent(107, [&] { return startTimeText(v); });
    } else if (item == u"Laps") {
        if (intField(v, -1) < 0)
            return;
        DesignBindings& b = m_host.bindings();
        b.HeatLaps = intField(v, -1);
        sendToContent(119, [&] { return QString::number(b.HeatLaps); });
    } else if (item == u"HeatNumber") {
        // A new heat: the heat number, empty ranks and reaction times shown.
        const DesignBindings& b = m_host.bindings();
        const int last = lastLabel();
        for (int i = 0; i <= last; ++i) {
            const LabelSettings& s = b.DesignLabelTable[size_t(i)];
            const QString visible = QStringLiteral("Label ") + QString::number(i) + QStringLiteral(" Visible 1");
            if (s.Content == 104)
                sendText(i, intField(v, 0) >= 0 ? v : QString());
            if (s.Content == 42 && s.Position == 0)
                sendText(i, QString());
            if (s.Content == 42 && (s.Position == 0 || s.Position == PositionCompetitorList)) {
                sendText(i, QString());
                m_host.send(visible);
            }
            if (s.Content == 96 && s.Position == 0) {
                sendText(i, QStringLiteral(" "));
                m_host.send(visible);
            }
        }
    }
}

void NetworkDisplay::eventRecord(const Fields& f) {
    if (!plainItem(f[2], f[3], {{u"EventName", 110}, {u"Discipline", 111}}) && f[2] == u"StartTime")
        sendToContent(112, [&] { return startTimeText(f[3]); });
}

void NetworkDisplay::sessionRecord(const Fields& f) {
    plainItem(f[2], f[3], {{u"SessionNumber", 113}, {u"SessionName", 114}});
}

void NetworkDisplay::meetRecord(const Fields& f) {
    if (!plainItem(f[2], f[3], {{u"MeetName", 115}, {u"City", 116}, {u"Nation", 117}}) && f[2] == u"Date")
        sendToContent(118, [&] { return FormatPackedDate(intField(f[3], 0)); });
}

// "Settings": field 2 names a kind of result delay timer, field 3 its delay
// in 1/10000 s. A negative or non-numeric value changes nothing.
void NetworkDisplay::settingsRecord(const Fields& f) {
    const std::optional<TimerKind> kind = DelayTimers::kindOfSettingsItem(f[2]);
    if (!kind)
        return;
    if (intField(f[3], -1) < 0)
        return;
    ResultDelayTimers* timers = m_host.delayTimers();
    if (timers == nullptr)
        return;
    const int ms = intField(f[3], 0) / 10;
    timers->setDelayInterval(*kind, ms);
    // The flags of the lane times go with them.
    if (*kind == TimerKind::DelayTimeLaneTime)
        timers->setDelayInterval(TimerKind::DelayTimeLaneTimeImage, ms);
}

// "Layout": field 2 switches the design by the StartEvent of its entry.
void NetworkDisplay::layoutRecord(const Fields& f) {
    const QString& item = f[2];
    if (item == u"Init") {
        ProjectState& project = m_host.project();
        project.CurrentEvent = 0;
        project.CurrentDesign = 0;
        m_host.activateDesign(0);
    } else if (item == u"LaneOriented") {
        switchToEvent(EventRunningTime);
    } else if (item == u"RankOriented") {
        switchToEvent(EventTotalTime);
    } else if (item == u"Startlist") {
        switchToEvent(EventStartlistSwimming);
    }
}

void NetworkDisplay::switchToEvent(int event) {
    ProjectState& project = m_host.project();
    if (project.CurrentEvent == event)
        return;
    for (int i = 0; i < int(project.DesignTable.size()); ++i) {
        if (project.DesignTable[size_t(i)].StartEvent != event)
            continue;
        project.CurrentDesign = i;
        project.CurrentEvent = event;
        m_host.activateDesign(i);
        return;
    }
}

} // namespace vistrel::console
