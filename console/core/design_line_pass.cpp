#include "console/core/design_line_pass.h"

#include "console/core/command_word.h"

#include <array>
#include <optional>
#include <stdexcept>

namespace vistrel::console {

namespace {

constexpr int TeamFoulsContent = 61;
constexpr int FirstPersonalFoulContent = 62;
constexpr int LastPersonalFoulContent = 74;
constexpr int ReactionTimeContent = 96;

// Thrown for a line whose label or image number lies outside the tables; it
// fails like any other line.
struct OutOfRange : std::out_of_range {
    OutOfRange() : std::out_of_range("index outside the tables") {}
};

// The word upper-cased equals upper (an upper-case ASCII keyword). Only
// ASCII letters change case, as the class library's UpperCase does.
bool isUpperCased(QStringView word, QLatin1StringView upper) {
    if (word.size() != upper.size())
        return false;
    for (qsizetype i = 0; i < word.size(); ++i) {
        char16_t c = word[i].unicode();
        if (c >= u'a' && c <= u'z')
            c = char16_t(c - u'a' + u'A');
        if (c != char16_t(upper[i].unicode()))
            return false;
    }
    return true;
}

class Pass {
public:
    Pass(DesignPassTarget target, ActivationHost& host) : t(target), host(host) {}

    void line(QStringView line) {
        const QStringView word1 = commandWordView(line, 1);
        if (isUpperCased(word1, QLatin1StringView("CLIENT")))
            client(line);
        if (word1 == u"Label")
            label(line);
        else if (word1 == u"Image" && commandWordView(line, 3) == u"Settings")
            image(line);
    }

private:
    void client(QStringView line) {
        const QStringView word2 = commandWordView(line, 2);
        if (isUpperCased(word2, QLatin1StringView("CLEAR"))) {
            clear();
        } else if (isUpperCased(word2, QLatin1StringView("WIDTH"))) {
            // A size that is not a number leaves the control where it is.
            if (const std::optional<int> size = numberWord(commandWordView(line, 3))) {
                host.setClientWidth(*size);
                hostCalled();
            }
        } else if (isUpperCased(word2, QLatin1StringView("HEIGHT"))) {
            if (const std::optional<int> size = numberWord(commandWordView(line, 3))) {
                host.setClientHeight(*size);
                hostCalled();
            }
        }
    }

    // A design of many clears takes time with its lines alone: what a clear
    // would do again before anything changed is passed over, and the cache
    // entries set since the last clear are all it has to empty.
    void clear() {
        cacheClears.clear();
        hidden.fill(false);
        if (!timersStopped) {
            host.stopLabelTimers();
            hostCalled();
            timersStopped = true;
        }
        if (!tablesClear) {
            ClearLabelTables(t.bindings);
            tablesClear = true;
        }
    }

    // What the host does is not known here: the next clear does all of its
    // work again.
    void hostCalled() {
        cacheClears.forget();
        timersStopped = false;
        tablesClear = false;
    }

    void label(QStringView line) {
        const QStringView property = commandWordView(line, 3);
        if (property == u"Settings") {
            settings(line);
            return;
        }
        const long long m = indexWord(commandWordView(line, 2), LabelCount - 1);
        CacheEntry* entry = t.cache.entry(property, m);
        // The clients run the whole design before the hide sent here: the
        // design's own Visible line does not tell what they show.
        if (entry && property == u"Visible" && hidden[size_t(m)])
            return;
        if (!entry) {
            if (property == u"Text" || property == u"Color" || property == u"FontColor" || property == u"Visible")
                throw OutOfRange();
            return;
        }
        *entry = valueBehind(line, property).toString();
        cacheClears.set(entry);
        if (property == u"FontColor")
            fontColour[size_t(m)] = numberOr(commandWordView(line, 4), t.colours.PersonalFoulColor);
    }

    void settings(QStringView line) {
        const long long index = indexWord(commandWordView(line, 2), 0);
        if (!isLabelIndex(index))
            throw OutOfRange();
        const int r = int(index);
        if (r > t.bindings.MaxLabelIndex)
            t.bindings.MaxLabelIndex = r;
        const LabelSettings s = settingsFromLine(line);
        t.bindings.DesignLabelTable[r] = s;
        tablesClear = false;
        // Only the label's own font colour; a foul label without one keeps
        // the colour the console has.
        if (fontColour[r]) {
            if (s.Content >= FirstPersonalFoulContent && s.Content <= LastPersonalFoulContent)
                t.colours.PersonalFoulColor = *fontColour[r];
            else if (s.Content == TeamFoulsContent)
                t.colours.TeamFoulColor = *fontColour[r];
        }
        if (!t.showReactionTime && s.Content == ReactionTimeContent && (s.Position == 0 || s.Position == 5)) {
            host.send(QStringLiteral("Label %1 Visible 0").arg(r));
            hostCalled();
            hidden[size_t(r)] = true;
        }
    }

    void image(QStringView line) {
        const long long j = indexWord(commandWordView(line, 2), 0);
        if (!isImageIndex(j))
            throw OutOfRange();
        t.bindings.DesignImageTable[size_t(j)] = settingsFromLine(line);
        tablesClear = false;
    }

    DesignPassTarget t;
    ActivationHost& host;
    // The FontColor of each label met so far in this design.
    std::array<std::optional<int>, LabelCount> fontColour{};
    // The labels this pass hid on the clients.
    std::array<bool, LabelCount> hidden{};
    CacheClears cacheClears{t.cache};
    // Since the last clear: the label timers are stopped, the tables hold
    // nothing.
    bool timersStopped = false;
    bool tablesClear = false;
};

} // namespace

void RunDesignLines(const DesignText& design, DesignPassTarget target, ActivationHost& host) {
    Pass pass(target, host);
    // A failing line beeps and the next follows.
    design.forEachLine([&](QStringView line) {
        try {
            pass.line(line);
        } catch (...) {
            host.beep();
        }
    });
}

} // namespace vistrel::console
