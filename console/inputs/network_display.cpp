// The network-display records: transport, field splitting, dispatch and the
// control records "Settings" and "Layout".
#include "console/inputs/network_display.h"

#include "console/core/delay_timers.h"

#include "common/qestring.h"
#include "platform/numbers.h"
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

QString FormatPackedDate(qint32 packed) {
    const int day = qint8(packed & 0xff);
    const int month = qint8((packed >> 8) & 0xff);
    const int year = qint16((packed >> 16) & 0xffff);
    const QDate date(year, month, day);
    if (!date.isValid() || year < 1)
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
    const QString text = QString::fromUtf8(data);
    try {
        if (text.contains(QLatin1String("\r\n"))) {
            for (const QString& line : platform::splitLines(text)) {
                EvaluateDisplayRecord(line);
                if (m_host.debugShown())
                    m_host.addDllMemoLine(line);
            }
        } else {
            EvaluateDisplayRecord(text);
            // The running time comes many times a second: it is not echoed.
            if (m_host.debugShown() && !text.contains(QLatin1String("RunningTime")) &&
                !text.contains(QLatin1String("Time\t1\tReady\t0")))
                m_host.addDllMemoLine(text);
        }
    } catch (const std::exception& e) {
        m_host.addDllMemoLine(QStringLiteral("Exception occured: ") + QString::fromUtf8(e.what()));
    }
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
        const QString path = base + QLatin1String(extension);
        if (QFileInfo::exists(path))
            return path;
    }
    return {};
}

// The time records are evaluated by the handler below as it is built; until
// then a "Time" record changes nothing.
void NetworkDisplay::timeRecord(const Fields&) {}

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
