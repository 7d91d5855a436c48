// Looks at a display client's window on an X server whose screen Xvfb keeps
// as a file, for the process tests of the demos: the window's size, and
// whether labels of the shown design show the expected texts. A text's
// pixels are those of a reference label drawn by the client itself (label
// 149, with the font of the design's label, sent to the client's port on
// 127.0.0.1): the text is found when those pixels stand in the label's row
// of the window.
//
// Usage: wall_probe --dump FILE --port N --size WxH --design FILE
//                   [--expect N=TEXT]... [--empty N]... [--timeout SECONDS] [--shot FILE]
// Exit code 0 when the window has the size and every text is found (and
// every --empty label, a label of fixed size, shows nothing) before the
// time is up; 1 otherwise, 2 for wrong arguments. The checks run in the
// order given; an --empty label is looked at once. Prints what it found.
#include "tests/support/loopback_processes.h"
#include "tests/support/xcb_reply.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QHash>
#include <QImage>
#include <QRect>
#include <QStringList>
#include <QThread>
#include <arpa/inet.h>
#include <cstdio>
#include <map>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>
#include <xcb/xcb.h>

namespace {

constexpr int ReferenceLabel = 149;

using vistrel::test::reply;
using vistrel::test::waitUntil;

// The polls' step: each look reads the whole screen.
constexpr int LookStepMs = 40;

// The label's lines of the design, by property word.
struct DesignLabel {
    std::map<QString, QString> properties;
    int number(const QString& property, int fallback = 0) const {
        const auto it = properties.find(property);
        bool ok = false;
        const int n = it == properties.end() ? fallback : it->second.toInt(&ok);
        return ok ? n : fallback;
    }
};

std::map<int, DesignLabel> readDesign(const QString& path) {
    std::map<int, DesignLabel> labels;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return labels;
    for (const QByteArray& raw : file.readAll().split('\n')) {
        const QString line = QString::fromLatin1(raw).remove(u'\r');
        const QStringList words = line.split(u' ');
        if (words.size() < 3 || words[0] != u"Label")
            continue;
        bool ok = false;
        const int n = words[1].toInt(&ok);
        if (ok)
            labels[n].properties[words[2]] = line.section(u' ', 3);
    }
    return labels;
}

class Client {
public:
    explicit Client(quint16 port) : m_socket(::socket(AF_INET, SOCK_DGRAM, 0)) {
        m_to.sin_family = AF_INET;
        m_to.sin_port = htons(port);
        m_to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    }
    ~Client() { ::close(m_socket); }
    void send(const QString& command) const {
        const QByteArray bytes = command.toUtf8(); // as the client reads a datagram
        ::sendto(m_socket, bytes.constData(), size_t(bytes.size()), 0, reinterpret_cast<const sockaddr*>(&m_to),
                 sizeof m_to);
    }

private:
    int m_socket;
    sockaddr_in m_to{};
};

// The display window ("Client") on the screen: its client area.
std::optional<QRect> clientWindow(xcb_connection_t* c) {
    xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    auto tree = reply(xcb_query_tree_reply(c, xcb_query_tree(c, screen->root), nullptr));
    if (!tree)
        return std::nullopt;
    // Top-level windows and, under a window manager, their frames' children.
    std::vector<xcb_window_t> candidates;
    const xcb_window_t* top = xcb_query_tree_children(tree.get());
    for (int i = 0; i < xcb_query_tree_children_length(tree.get()); ++i) {
        candidates.push_back(top[i]);
        auto sub = reply(xcb_query_tree_reply(c, xcb_query_tree(c, top[i]), nullptr));
        if (sub)
            for (int j = 0; j < xcb_query_tree_children_length(sub.get()); ++j)
                candidates.push_back(xcb_query_tree_children(sub.get())[j]);
    }
    for (const xcb_window_t w : candidates) {
        auto name =
            reply(xcb_get_property_reply(c, xcb_get_property(c, 0, w, XCB_ATOM_WM_NAME, XCB_ATOM_ANY, 0, 64), nullptr));
        if (!name || QByteArray(static_cast<const char*>(xcb_get_property_value(name.get())),
                                xcb_get_property_value_length(name.get())) != "Client")
            continue;
        auto attributes = reply(xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, w), nullptr));
        if (!attributes || attributes->map_state != XCB_MAP_STATE_VIEWABLE)
            continue;
        auto geometry = reply(xcb_get_geometry_reply(c, xcb_get_geometry(c, w), nullptr));
        auto at =
            reply(xcb_translate_coordinates_reply(c, xcb_translate_coordinates(c, w, screen->root, 0, 0), nullptr));
        if (geometry && at)
            return QRect(at->dst_x, at->dst_y, geometry->width, geometry->height);
    }
    return std::nullopt;
}

int colourNumber(QRgb rgb) {
    return qRed(rgb) | qGreen(rgb) << 8 | qBlue(rgb) << 16;
}

// The colour most pixels of the area have.
QRgb mostFrequent(const QImage& image, const QRect& area) {
    QHash<QRgb, int> counts;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            ++counts[image.pixel(x, y)];
    QRgb best = 0;
    int most = -1;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        if (it.value() > most) {
            most = it.value();
            best = it.key();
        }
    return best;
}

// The smallest rectangle of the area holding every pixel that is (or, with
// equal false, is not) of the colour.
QRect boundsOf(const QImage& image, const QRect& area, QRgb colour, bool equal) {
    QRect bounds;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if ((image.pixel(x, y) == colour) == equal)
                bounds |= QRect(x, y, 1, 1);
    return bounds;
}

// True when the patch stands somewhere in the area of the image.
bool contains(const QImage& image, const QRect& area, const QImage& patch) {
    for (int y = area.top(); y + patch.height() - 1 <= area.bottom(); ++y)
        for (int x = area.left(); x + patch.width() - 1 <= area.right(); ++x) {
            bool same = true;
            for (int py = 0; py < patch.height() && same; ++py) {
                const QRgb* a = reinterpret_cast<const QRgb*>(image.constScanLine(y + py)) + x;
                const QRgb* b = reinterpret_cast<const QRgb*>(patch.constScanLine(py));
                for (int px = 0; px < patch.width(); ++px)
                    if (a[px] != b[px]) {
                        same = false;
                        break;
                    }
            }
            if (same)
                return true;
        }
    return false;
}

class Probe {
public:
    Probe(QString dump, const Client& client, std::map<int, DesignLabel> design, QRect window)
        : m_dump(std::move(dump)), m_client(client), m_design(std::move(design)), m_window(window) {}

    std::optional<QImage> screen() const {
        std::optional<QImage> image = vistrel::test::screenImage(m_dump);
        if (image)
            *image = image->copy(m_window);
        return image;
    }

    // The row of the window where a label of that design label's font
    // stands.
    QRect rowOf(const DesignLabel& label, int y) const {
        const int pixels = (label.number("FontSize", 8) * 96 + 36) / 72;
        return QRect(0, y - 4, m_window.width(), 2 * pixels + 12).intersected(QRect(QPoint(), m_window.size()));
    }

    // The pixels of the text in the label's font on the colour, drawn by
    // the client as label 149 at the top or the bottom of the window, away
    // from the row; empty when the client did not draw it in time.
    QImage reference(const DesignLabel& label, const QString& text, QRgb background, const QRect& row) const {
        const int height = rowOf(label, 4).height();
        const int y = row.center().y() < m_window.height() / 2 ? m_window.height() - height + 4 : 4;
        const QRect area = rowOf(label, y);
        const QString l = QStringLiteral("Label %1 ").arg(ReferenceLabel);
        const int font = label.number("FontColor", 0);
        QRgb marker = 0xFFFF00FF;
        for (const QRgb candidate : {0xFFFF00FFu, 0xFF00FFFFu, 0xFF808080u})
            if (candidate != background && colourNumber(candidate) != font) {
                marker = candidate;
                break;
            }
        for (const char* property :
             {"FontName", "FontSize", "FontColor", "FontBold", "FontItalic", "FontUnderline", "FontStrikeout"})
            if (label.properties.count(property))
                m_client.send(l + property + u' ' + label.properties.at(property));
        for (const QString& command :
             {QStringLiteral("Alignment Left"), QStringLiteral("Stretch 1"), QStringLiteral("Transparent 0"),
              QStringLiteral("X 0"), QStringLiteral("Y %1").arg(y),
              QStringLiteral("Color %1").arg(colourNumber(marker)), QStringLiteral("Text ") + text,
              QStringLiteral("Visible 1")})
            m_client.send(l + command);
        // First on the marker colour: where the label stands.
        QRect bounds;
        waitUntil(
            [&] {
                const std::optional<QImage> s = screen();
                if (s)
                    bounds = boundsOf(*s, area, marker, true);
                return bounds.isValid() && bounds.width() > 2;
            },
            3000, LookStepMs);
        if (!bounds.isValid())
            return {};
        // Then on the background: the text's own pixels.
        m_client.send(l + QStringLiteral("Color %1").arg(colourNumber(background)));
        QImage patch;
        QRect glyphs;
        waitUntil(
            [&] {
                const std::optional<QImage> s = screen();
                if (!s || !boundsOf(*s, bounds, marker, true).isNull())
                    return false;
                glyphs = boundsOf(*s, bounds, background, false);
                if (glyphs.isValid())
                    patch = s->copy(glyphs);
                return glyphs.isValid();
            },
            3000, LookStepMs);
        // Hidden again: gone from the screen (neither the marker nor the
        // text at their place) before the next look, which would else find
        // it there.
        m_client.send(l + QStringLiteral("Visible 0"));
        waitUntil(
            [&] {
                const std::optional<QImage> s = screen();
                return s && boundsOf(*s, bounds, marker, true).isNull() &&
                       (patch.isNull() || s->copy(glyphs) != patch);
            },
            3000, LookStepMs);
        return patch;
    }

    // True when the label showed the text just before the reference was
    // drawn.
    bool shows(int number, const QString& text) const {
        const auto it = m_design.find(number);
        if (it == m_design.end())
            return false;
        const DesignLabel& label = it->second;
        const QRect row = rowOf(label, label.number("Y"));
        const std::optional<QImage> before = screen();
        if (!before)
            return false;
        const QImage patch = reference(label, text, mostFrequent(*before, row), row);
        return !patch.isNull() && contains(*before, row, patch);
    }

    // True when a label of fixed size shows nothing: its area has one
    // colour.
    bool empty(int number) const {
        const auto it = m_design.find(number);
        if (it == m_design.end())
            return false;
        const DesignLabel& label = it->second;
        const int width = label.number("Width"), height = label.number("Height");
        if (label.number("Stretch", 1) != 0 || width <= 0 || height <= 0)
            return false;
        const QString alignment = label.properties.count("Alignment") ? label.properties.at("Alignment") : "Left";
        const int x = label.number("X");
        const int left = alignment == u"Right" ? x - width : alignment == u"Center" ? x - width / 2 : x;
        const QRect area = QRect(left, label.number("Y"), width, height).intersected(QRect(QPoint(), m_window.size()));
        const std::optional<QImage> s = screen();
        return s && boundsOf(*s, area, s->pixel(area.topLeft()), false).isNull();
    }

private:
    QString m_dump;
    const Client& m_client;
    std::map<int, DesignLabel> m_design;
    QRect m_window;
};

} // namespace

int main(int argc, char** argv) {
    // Pictures only: no window system of its own.
    QCoreApplication app(argc, argv);
    QString dump, design, shot;
    quint16 port = 0;
    QSize size;
    int timeoutSeconds = 30;
    // The checks in their order: a text (found within the time) or an
    // empty label (at once).
    struct Step {
        bool empty;
        int label;
        QString text;
    };
    std::vector<Step> steps;
    const QStringList args = app.arguments();
    for (int i = 1; i + 1 < args.size(); i += 2) {
        const QString& option = args[i];
        const QString& value = args[i + 1];
        if (option == u"--dump") {
            dump = value;
        } else if (option == u"--design") {
            design = value;
        } else if (option == u"--shot") {
            shot = value;
        } else if (option == u"--port") {
            port = quint16(value.toUInt());
        } else if (option == u"--timeout") {
            timeoutSeconds = value.toInt();
        } else if (option == u"--size") {
            size = QSize(value.section(u'x', 0, 0).toInt(), value.section(u'x', 1, 1).toInt());
        } else if (option == u"--expect") {
            steps.push_back({false, value.section(u'=', 0, 0).toInt(), value.section(u'=', 1)});
        } else if (option == u"--empty") {
            steps.push_back({true, value.toInt(), {}});
        } else {
            std::fprintf(stderr, "wall_probe: unknown option %s\n", qPrintable(option));
            return 2;
        }
    }
    if (dump.isEmpty() || design.isEmpty() || port == 0 || !size.isValid()) {
        std::fprintf(stderr, "wall_probe: --dump, --port, --size and --design are needed\n");
        return 2;
    }
    xcb_connection_t* c = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(c)) {
        std::fprintf(stderr, "wall_probe: no X display\n");
        return 2;
    }
    QElapsedTimer clock;
    clock.start();
    const qint64 deadline = qint64(timeoutSeconds) * 1000;
    const auto left = [&] { return int(std::max<qint64>(0, deadline - clock.elapsed())); };

    std::optional<QRect> window;
    waitUntil(
        [&] {
            window = clientWindow(c);
            return window && window->size() == size;
        },
        left(), LookStepMs);
    xcb_disconnect(c);
    if (!window) {
        std::printf("MISSING the display window \"Client\"\n");
        return 1;
    }
    std::printf("%s the display window of %dx%d at %d,%d\n", window->size() == size ? "FOUND" : "WRONG",
                window->width(), window->height(), window->x(), window->y());
    bool ok = window->size() == size;

    const Client client(port);
    const Probe probe(dump, client, readDesign(design), *window);
    for (const Step& step : steps) {
        if (step.empty) {
            const bool blank = probe.empty(step.label);
            std::printf("%s label %d\n", blank ? "EMPTY" : "NOT EMPTY", step.label);
            ok = ok && blank;
            continue;
        }
        bool found = false;
        do {
            found = probe.shows(step.label, step.text);
        } while (!found && left() > 0 && (QThread::msleep(100), true));
        std::printf("%s label %d: %s\n", found ? "FOUND" : "MISSING", step.label, qPrintable(step.text));
        ok = ok && found;
    }
    if (!ok && !shot.isEmpty())
        if (const std::optional<QImage> s = probe.screen())
            s->save(shot);
    return ok ? 0 : 1;
}
