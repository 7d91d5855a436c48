/*
 * Checks that designs survive the editor's file handling. RoundTripTest opens bytes on the
 * fixture's canvas and saves them twice, and the second output must equal the first, both for
 * fixed edge cases and for randomly altered copies of the golden design. EditorToClientTest sets
 * labels, shapes, images, the surface and the web page directly on the editor model, then saves
 * into a folder whose name has non-ASCII letters. A second TEvaluation runs that file through a
 * Client File command, and the test compares each shown object, the surface, the web state, the
 * stacking order and the grabbed pixels. The client may first run clientBefore lines, so the
 * design has to overwrite what was shown earlier.
 */
#include "design_fixture.h"

#include "display/display_surface.h"
#include "display/shape.h"
#include "display/simage.h"
#include "display/slabel.h"

#include <QElapsedTimer>
#include <QRandomGenerator>
#include <array>
#include <string>

namespace vistrel::designer::test {
namespace {

class RoundTripTest : public DesignTest {
protected:
    // Opens the bytes on a cleared canvas and saves them.
    QByteArray cycle(const QByteArray& bytes, bool unicode) {
        // Unlike reSaved, this keeps the same model and clears its canvas with a Client Clear
        // command, then empties the editor memory so each cycle starts from nothing.
        run(QStringLiteral("Client Clear"));
        lines.clear();
        state = {};
        switches = {};
        // rt.txt and rt-out.txt are overwritten on every cycle.
        EXPECT_TRUE(open(writeFile(QStringLiteral("rt.txt"), bytes)).ok());
        switches.SaveAsUnicode = unicode;
        return saveAs(QStringLiteral("rt-out.txt"));
    }
    // What is written once is written again unchanged.
    void expectStable(const QByteArray& bytes, bool unicode) {
        // The input itself is never compared, since the first save may normalise it; only the
        // second save must reproduce the first byte for byte. Comparing as std::string lets gtest
        // print both sides on failure.
        const QByteArray first = cycle(bytes, unicode);
        EXPECT_EQ(cycle(first, unicode).toStdString(), first.toStdString());
    }
};

TEST_F(RoundTripTest, WrittenDesignsAreWrittenAgainUnchanged) {
    // Edge inputs: extreme and negative coordinates, a Client Clear between Visible lines, texts
    // of blanks only, negative and zero font sizes, empty, missing and absolute image files, a web
    // page, odd shape values and odd client values.
    const struct {
        const char* name;
        QStringList lines;
    } cases[] = {
        {"centred auto size label",
         {"Label 0 Alignment Center", "Label 0 X 301", "Label 0 Text Wide text", "Label 0 Visible 1"}},
        {"centred label, narrow slot",
         {"Label 0 Stretch 0", "Label 0 Width 3", "Label 0 Alignment Center", "Label 0 X 10", "Label 0 Stretch 1",
          "Label 0 Visible 1"}},
        {"right label at the edge", {"Label 0 Alignment Right", "Label 0 X -65536", "Label 0 Visible 1"}},
        {"label far out", {"Label 0 X 2147483647", "Label 0 Y -2147483647", "Label 0 Visible 1"}},
        {"centred label moved past the bound",
         {"Label 0 X 2147483647", "Label 0 Alignment Center", "Label 0 Stretch 0", "Label 0 Width 50",
          "Label 0 Stretch 1", "Label 0 Visible 1"}},
        {"clear amid the visible lines", {"Label 0 Visible 1", "Client Clear", "Label 1 Visible 1"}},
        {"blanks in texts", {"Label 0 FontName  Sans ", "Label 0 Text   ", "Label 0 Visible 1"}},
        {"empty text", {"Label 0 Text", "Label 0 Visible 1"}},
        {"pixel font size", {"Label 0 FontSize -30", "Label 0 Visible 1", "Label 1 FontSize 0", "Label 1 Visible 1"}},
        {"image without file",
         {"Image 0 File ", "Image 0 Visible 1", "Image 1 File missing\\x.png", "Image 1 Visible 1",
          "Image 2 File C:\\x.png", "Image 2 Visible 1"}},
        {"image sized by picture", {"Image 0 File pics/flag.png", "Image 0 Stretch 0", "Image 0 Visible 1"}},
        {"web page", {"Webpage File example.com/a b", "Webpage Stretch 1", "Webpage Visible 1"}},
        {"web page placed", {"Webpage X 5", "Webpage Width 9", "Webpage Visible 1"}},
        {"shape with odd values", {"Shape 0 PWidth -3", "Shape 0 Width 70000", "Shape 0 Visible 1"}},
        {"client", {"Client Width 0", "Client Height 1", "Client TColor -1", "Client Transparent 5"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // crlf always yields UTF-8 input; unicode only picks the form the two saves write.
        for (const bool unicode : {false, true})
            expectStable(crlf(c.lines), unicode);
    }
}

// The golden design with its values and words changed at random: what is
// written once is written again unchanged.
TEST_F(RoundTripTest, ChangedDesignsAreWrittenAgainUnchanged) {
    // Starts from the UTF-16 golden lines, which include FontCharset, plus an auto-size line for
    // label 4 and a shown web page, so those are altered too.
    const QStringList base = goldenLines(true) + QStringList{"Label 4 Stretch 1", "Webpage X 3", "Webpage Visible 1"};
    // Replacement words: both ends of a 32-bit int, 65536, a non-number, an empty word (which
    // leaves a doubled or trailing blank) and an alignment word.
    const QStringList values = {"0", "1", "-1", "7", "2147483647", "-2147483648", "65536", "x", "", "Center"};
    // The fixed seed makes every run produce the same altered designs, so a failure repeats.
    QRandomGenerator random(105);
    QElapsedTimer clock;
    clock.start();
    // At most 30 rounds and about two seconds, so a slow machine runs fewer rounds.
    for (int round = 0; round < 30 && clock.elapsed() < 2000; ++round) {
        QStringList design = base;
        for (int change = 0; change < 6; ++change) {
            // Each change picks a line and puts a random value in place of one of its words, so
            // "Label 2 X 420" may become "Label 2 X x". That line is then swapped with a random
            // one, possibly itself, so the order of objects and properties shifts too.
            const int at = random.bounded(int(design.size()));
            QStringList words = design[at].split(u' ');
            words[random.bounded(int(words.size()))] = values[random.bounded(int(values.size()))];
            design[at] = words.join(u' ');
            design.swapItemsAt(at, random.bounded(int(design.size())));
        }
        // The altered design on one line, with | between its lines, printed with any failure.
        SCOPED_TRACE(design.join(u'|').toStdString());
        // Odd rounds save as UTF-16 and even rounds as 8-bit.
        expectStable(crlf(design), round % 2 == 1);
    }
}

// A design drawn on the editor's canvas, saved in either file form and run by
// a fresh client model as "Client File" runs it: every object stands where
// the editor showed it, looks as it did there and lies in the same order.
class EditorToClientTest : public DesignTest {
protected:
    // Shows the object on the canvas as the Add commands do and keeps its
    // visible line.
    void show(const QString& object) {
        // Runs the Visible line on the editor model and records it in state.VisibleLines, which
        // saveDesign receives with state. The order of show calls is therefore the order of those
        // lines.
        const QString line = object + QStringLiteral(" Visible 1");
        EXPECT_EQ(model->EvaluateCommand(line), 0) << line.toStdString();
        state.VisibleLines << line;
    }
    void picture(const QString& name, QSize size) {
        // Creates the file's folder first, since the name may hold sub-folders or a ../ step.
        QDir().mkpath(QFileInfo(path(name)).path());
        QImage image(size, QImage::Format_RGB32);
        // Blue with one yellow pixel at the top left, so the picture is not a single colour.
        image.fill(QColor(0, 0, 200));
        image.setPixel(0, 0, qRgb(250, 250, 0));
        ASSERT_TRUE(image.save(path(name), "PNG")) << name.toStdString();
    }

    // Saves the canvas, runs the file on a fresh client and compares both.
    void expectClientShowsCanvas(bool unicode) {
        switches.SaveAsUnicode = unicode;
        // In a folder and under a name with blanks and letters beyond ASCII.
        const QString design = path(QStringLiteral("Entwürfe Ωμέγα/Design Nr 1 ß.txt"));
        QDir().mkpath(QFileInfo(design).path());
        // lines, as saveDesign leaves it, is printed with any failure through the trace below.
        const DesignSave saved = saveDesign(*model, design, switches, state, workDir, lines);
        ASSERT_TRUE(saved.ok()) << saved.error.toStdString();
        SCOPED_TRACE(lines.join(u'\n').toStdString());

        // A second surface and model of 640 x 480 with the client's own preset key and no web
        // browser, so the client shares no object with the editor model.
        display::TDisplaySurface clientSurface;
        clientSurface.resize(640, 480);
        QWidget clientControl;
        display::TEvaluation client(&clientSurface, &clientControl,
                                    QStringLiteral("Software\\ZELK-TIMING\\Vistrel\\Client\\PreValues"));
        client.setWebBrowserAllowed(false);
        // Runs the client's earlier content; any failing line ends the check here.
        for (const QString& line : clientBefore)
            ASSERT_EQ(client.EvaluateCommand(line), 0) << line.toStdString();
        // The design path contains blanks and non-ASCII letters, so this passes only if the client
        // takes the rest of the line as the file name.
        ASSERT_EQ(client.EvaluateCommand(QStringLiteral("Client File ") + design), 0);

        compareShown(model->Labels, client.Labels, "label", [&](const auto& e, const auto& c) {
            EXPECT_EQ(c.bounds(), e.bounds());
            EXPECT_EQ(c.caption(), e.caption());
            EXPECT_EQ(c.color(), e.color());
            display::TFontSpec font = c.font();
            if (!unicode) // the 8-bit form carries no character set
                font.charset = e.font().charset;
            EXPECT_EQ(font, e.font());
            EXPECT_EQ(c.alignment(), e.alignment());
            EXPECT_EQ(c.autoSize(), e.autoSize());
            EXPECT_EQ(c.transparent(), e.transparent());
        });
        compareShown(model->Shapes, client.Shapes, "shape", [](const auto& e, const auto& c) {
            EXPECT_EQ(c.bounds(), e.bounds());
            EXPECT_EQ(c.pen(), e.pen());
            EXPECT_EQ(c.brush(), e.brush());
            EXPECT_EQ(c.shape(), e.shape());
        });
        compareShown(model->Images, client.Images, "image", [](const auto& e, const auto& c) {
            EXPECT_EQ(c.bounds(), e.bounds());
            EXPECT_EQ(c.autoSize(), e.autoSize());
            EXPECT_EQ(c.stretch(), e.stretch());
            EXPECT_EQ(c.transparent(), e.transparent());
            // Both names are resolved to canonical paths, so a relative name on one side and an
            // absolute one on the other still match. canonicalFilePath is empty for a file that
            // does not exist.
            EXPECT_EQ(QFileInfo(c.FileName).canonicalFilePath(), QFileInfo(e.FileName).canonicalFilePath())
                << c.FileName.toStdString();
            EXPECT_EQ(c.picture().size(), e.picture().size());
            EXPECT_EQ(c.GetReloadTime(), e.GetReloadTime());
        });
        if (switches.SaveClientInfo) {
            EXPECT_EQ(clientSurface.size(), surface->size());
            EXPECT_EQ(clientSurface.color(), surface->color());
            EXPECT_EQ(clientSurface.transparentColor(), surface->transparentColor());
            EXPECT_EQ(clientSurface.transparentColorOn(), surface->transparentColorOn());
        }
        const auto& ew = model->webState();
        const auto& cw = client.webState();
        EXPECT_EQ(cw.visible, ew.visible);
        if (ew.visible) {
            EXPECT_EQ(cw.fill, ew.fill);
            // Bounds are compared only for a placed page, not for one that fills.
            if (!ew.fill) {
                EXPECT_EQ(cw.bounds, ew.bounds);
            }
            EXPECT_EQ(cw.address, ew.address);
        }
        // The stacking order of the shown objects.
        auto shownOrder = [](const display::TDisplaySurface& s) {
            QStringList names;
            for (const display::TGraphicControl* control : s.controls())
                if (control->visible())
                    names << control->name();
            return names;
        };
        EXPECT_EQ(shownOrder(clientSurface), shownOrder(*surface));
        // And the picture as a whole.
        if (clientSurface.size() == surface->size()) {
            const QImage edited = surface->grab().toImage();
            const QImage shown = clientSurface.grab().toImage();
            // QImage == compares every pixel, so text layout, pen modes and picture placement all
            // count.
            EXPECT_TRUE(shown == edited) << "the client's picture differs from the canvas";
        }
    }

    // Lines the client runs before the design: what it showed until then.
    QStringList clientBefore;

private:
    // Object n of one table is shown on both or on neither; compare looks
    // at the shown ones.
    template <typename Object, std::size_t Count, typename Compare>
    static void compareShown(const std::array<Object*, Count>& edited, const std::array<Object*, Count>& shown,
                             const char* kind, Compare compare) {
        // Count comes from the array type, so both tables must have the same length at compile
        // time.
        for (std::size_t n = 0; n < Count; ++n) {
            SCOPED_TRACE(std::string(kind) + " " + std::to_string(n));
            // A fatal failure here returns from compareShown only. The rest of this table is
            // skipped, while expectClientShowsCanvas goes on with its other checks.
            ASSERT_EQ(shown[n]->visible(), edited[n]->visible());
            if (edited[n]->visible())
                compare(*edited[n], *shown[n]);
        }
    }
};

// Sets a label as the label dialog leaves it.
struct LabelLook {
    QString text;
    display::TAlignment alignment;
    bool autoSize;
    QRect bounds; // left and top; width and height without auto size
    display::TFontSpec font;
    // The label's own colour, set with setColor; the text colour is font.color.
    qint32 color;
    bool transparent;
};

// Applies the look in a fixed order: font and colour, alignment, position, auto size, fixed size,
// then caption and transparency. Auto size is turned off before it is set, so a look that wants
// auto size always goes from off to on. A fixed look gets its height and width only after auto
// size is off.
void applyLabel(display::TSLabel& label, const LabelLook& look) {
    label.setFont(look.font);
    label.setColor(look.color);
    label.setAlignment(look.alignment);
    label.setLeft(look.bounds.left());
    label.setTop(look.bounds.top());
    label.setAutoSize(false);
    label.setAutoSize(look.autoSize);
    if (!look.autoSize) {
        label.setHeight(look.bounds.height());
        label.setWidth(look.bounds.width());
    }
    label.setCaption(look.text);
    label.setTransparent(look.transparent);
}

TEST_F(EditorToClientTest, LabelsShowOnTheClientAsOnTheCanvas) {
    using display::TAlignment;
    // Three fonts: plain; styled, with every style flag, a negative colour and charset 204; and
    // pixels, with a negative size of -31 and underline.
    display::TFontSpec plain;
    plain.name = QStringLiteral("DejaVu Sans");
    plain.size = 14;
    plain.color = 0x00FFFF;
    display::TFontSpec styled = plain;
    styled.name = QStringLiteral("Liberation Serif");
    styled.size = 23;
    styled.bold = styled.italic = styled.underline = styled.strikeout = true;
    styled.color = -16777208;
    styled.charset = 204;
    display::TFontSpec pixels = plain;
    pixels.name = QStringLiteral("Liberation Mono");
    pixels.size = -31;
    pixels.underline = true;
    // The texts cover Latin, Cyrillic, Greek, CJK, symbols outside Windows-1252 and a character
    // beyond the 16-bit plane. The positions include a negative left edge and odd fixed widths.
    const struct {
        const char* name;
        LabelLook look;
    } cases[] = {
        {"left, auto size", {"Home 12", TAlignment::Left, true, {13, 7, 0, 0}, plain, 0x202020, false}},
        {"right, auto size", {"Gäste", TAlignment::Right, true, {301, 40, 0, 0}, styled, 0x00FF00, false}},
        {"centre, auto size", {"Москва", TAlignment::Center, true, {211, 80, 0, 0}, plain, 255, false}},
        {"centre, auto size, odd", {"Ελλάδα 3", TAlignment::Center, true, {77, 120, 0, 0}, pixels, 0, true}},
        {"left, fixed", {"Zürich", TAlignment::Left, false, {5, 160, 101, 33}, styled, -16777201, false}},
        {"right, fixed", {"東京 2:1", TAlignment::Right, false, {400, 200, 77, 29}, plain, 0x804020, false}},
        {"centre, fixed, odd width", {"Œuvre €", TAlignment::Center, false, {250, 240, 51, 21}, pixels, 0, false}},
        {"centre, fixed, wider than its text", {"x", TAlignment::Center, false, {-3, 280, 155, 40}, plain, 7, true}},
        {"right, auto size, empty", {"", TAlignment::Right, true, {600, 330, 0, 0}, plain, 0x111111, false}},
        {"leading and inner blanks", {"  a  b ", TAlignment::Center, true, {320, 370, 0, 0}, styled, 0, false}},
        {"8-bit bytes that look like UTF-8",
         {"CLASSÉ\u00A0! 2×½", TAlignment::Left, true, {9, 400, 0, 0}, plain, 0, true}},
        {"beyond the 16-bit plane", {"Tor ⚽ 😀", TAlignment::Right, false, {500, 430, 90, 30}, plain, 0, false}},
    };
    // Each alone, so that the 8-bit form of a text Windows-1252 holds is
    // written in Windows-1252; then all of them in one design.
    int n = 0;
    // Uses labels 0, 13, 26 and so on up to 143, one per case, in both encodings. Each run starts
    // from a fresh model and asks for a cleared client and saved client info.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (const bool unicode : {false, true}) {
            SCOPED_TRACE(unicode ? "UTF-16 file" : "8-bit file");
            makeModel();
            switches.ClearClient = switches.SaveClientInfo = true;
            applyLabel(*model->Labels[n], c.look);
            show(QStringLiteral("Label %1").arg(n));
            expectClientShowsCanvas(unicode);
        }
        n += 13;
    }
    // All in one design without "Client Clear", drawn over labels of the
    // client that had other alignments, sizes, fonts and texts.
    makeModel();
    n = 0;
    for (const auto& c : cases) {
        applyLabel(*model->Labels[n], c.look);
        show(QStringLiteral("Label %1").arg(n));
        const QString label = QStringLiteral("Label %1 ").arg(n);
        // Varies the client's earlier labels: n = 0 gives Stretch 0 and Right, n = 13 gives
        // Stretch 1 and Center, n = 26 gives Stretch 0 and Center, and n = 39 gives Stretch 1 and
        // Right.
        const bool fixed = n % 2 == 0;
        clientBefore << label + "FontSize 40" << label + (n % 3 == 0 ? "Alignment Right" : "Alignment Center")
                     << label + (fixed ? "Stretch 0" : "Stretch 1") << label + "Width 333"
                     << label + "Text A much longer caption than any" << label + "X 200" << label + "Visible 1";
        n += 13;
    }
    // The combined design is checked in the 8-bit form only.
    expectClientShowsCanvas(false);
}

TEST_F(EditorToClientTest, ShapesShowOnTheClientAsOnTheCanvas) {
    // Every kind, brush style, pen style and pen mode at least once, the
    // shapes overlapping so that the pen modes act on what lies below.
    constexpr int count = display::PenModeCount;
    for (const bool unicode : {false, true}) {
        SCOPED_TRACE(unicode ? "UTF-16 file" : "8-bit file");
        makeModel();
        switches.SaveClientInfo = true;
        for (int i = 0; i < count; ++i) {
            display::TShape& shape = *model->Shapes[i * 6];
            // setBounds gets 10, 20, 90, 60 for i = 0 and 121, 320, 81, 81 for i = 3.
            shape.setBounds(10 + i * 37, 20 + (i % 4) * 100, 90 - i * 3, 60 + i * 7);
            shape.setShape(display::TShapeType(i % display::ShapeTypeCount));
            // Every third shape uses the same negative colour as the golden design's client
            // colour. The other shapes step their colour by 0x0B0000, and pen widths run from 1 to
            // 4.
            shape.setBrush({i % 3 == 0 ? -16777201 : qint32(0x1020F0 + 0x0B0000 * i),
                            display::TBrushStyle(i % display::BrushStyleCount)});
            shape.setPen({qint32(0x00A000 * i), 1 + i % 4, display::TPenStyle(i % display::PenStyleCount),
                          display::TPenMode(i)});
            show(QStringLiteral("Shape %1").arg(i * 6));
        }
        expectClientShowsCanvas(unicode);
    }
}

TEST_F(EditorToClientTest, ImagesFindTheirPicturesOnTheClient) {
    const struct {
        const char* name;
        QString file; // in the work directory
        bool stretch;
    } cases[] = {
        {"sub-folder, stretched", "pics/flag.png", true},
        {"sub-folder, own size", "pics/flag.png", false},
        {"blanks", "my pics/the flag 2.png", true},
        {"letters of Windows-1252", "Bilder/Österreich Fahne.png", false},
        {"letters beyond Windows-1252", "картинки/флаг.png", true},
        {"folder beside the work directory", "../other/side.png", false},
        {"work directory itself", "top.png", true},
        {"a colon in a folder's name", "Spiel 1:0/bild.png", false},
        {"the property word in the path", "File Box/File x.png", true},
        {"a leading blank", " lead.png", false},
    };
    for (const bool unicode : {false, true}) {
        SCOPED_TRACE(unicode ? "UTF-16 file" : "8-bit file");
        int n = 0;
        for (const auto& c : cases) {
            SCOPED_TRACE(c.name);
            makeModel();
            switches.ClearClient = true;
            // pics/flag.png already exists from SetUp at 96 x 64. Every other case gets its own
            // picture of 30 + n by 20 + n, for example 32 x 22 for the blanks case.
            if (c.file != QStringLiteral("pics/flag.png"))
                picture(c.file, QSize(30 + n, 20 + n));
            display::TSImage& image = *model->Images[n];
            // cleanPath folds the ../ away, so the beside-the-work-folder case names the folder
            // other next to W.
            const QString file = QDir::cleanPath(path(c.file));
            image.loadFromFile(file);
            image.FileName = file;
            image.setAutoSize(!c.stretch);
            // A stretched image is 55 + n wide and 41 high; any other image takes its picture's
            // own size, for example 96 x 64 for the flag.
            image.setBounds(10 + 60 * n, 15 + 30 * n, c.stretch ? 55 + n : image.picture().width(),
                            c.stretch ? 41 : image.picture().height());
            image.setStretch(c.stretch);
            // Transparency is on for odd n. The reload time is 0 when n is a multiple of 3,
            // otherwise 1000 n, so 4000 for n = 4.
            image.setTransparent(n % 2 == 1);
            image.SetReloadTime(n % 3 == 0 ? 0 : 1000 * n);
            show(QStringLiteral("Image %1").arg(n));
            // The client showed another picture in that image until then.
            const QString before = QStringLiteral("Image %1 ").arg(n);
            // Assigned, not appended, for each case. The client first shows the flag with the
            // opposite stretch, reload 5000 and transparency on, so the design must overwrite each
            // of these.
            clientBefore = {before + (c.stretch ? "Stretch 0" : "Stretch 1"), before + "File pics/flag.png",
                            before + "ReloadTime 5000", before + "Transparent 1", before + "Visible 1"};
            expectClientShowsCanvas(unicode);
            ++n;
        }
    }
}

TEST_F(EditorToClientTest, ClientSizeColoursAndWebPageShowOnTheClient) {
    const struct {
        const char* name;
        QSize size;
        qint32 color, transparentColor;
        bool transparent;
        QString page; // the address typed, empty: no page
        bool fill;
    } cases[] = {
        {"button face, page filling", {640, 480}, -16777201, 16777215, false, "https://example.org/a b?x=ü", true},
        {"see-through, page placed", {512, 384}, 0x102030, 0x00FF00, true, "example.org/scores", false},
        {"local page with blanks and umlauts", {640, 480}, 0, 0, false, "%1Seiten/Ergebnis Übersicht #2.html", true},
        {"no page", {800, 600}, 0, 0, false, "", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (const bool unicode : {false, true}) {
            makeModel();
            switches.ClearClient = switches.SaveClientInfo = true;
            // The canvas size varies while the client starts at 640 x 480, so the 512 x 384 and
            // 800 x 600 cases need the size carried in the file.
            surface->resize(c.size);
            surface->setColor(c.color);
            surface->setTransparentColor(c.transparentColor);
            surface->setTransparentColorOn(c.transparent);
            // A shown label with a non-ASCII caption, so every design holds at least one object.
            model->Labels[3]->setCaption(QStringLiteral("Ä"));
            show(QStringLiteral("Label 3"));
            if (!c.page.isEmpty()) {
                // The local case puts workDir, which ends in /, in place of %1, giving a file path
                // under the work folder.
                const QString page = c.page.contains(u'%') ? c.page.arg(workDir) : c.page;
                ASSERT_EQ(model->EvaluateCommand(QStringLiteral("Webpage File ") + page), 0);
                // A filling page gets only Stretch 1. A placed page gets its bounds, Y before X
                // and Height before Width.
                for (const QString& line :
                     c.fill ? QStringList{"Webpage Stretch 1"}
                            : QStringList{"Webpage Y 12", "Webpage X 30", "Webpage Height 200", "Webpage Width 300"})
                    ASSERT_EQ(model->EvaluateCommand(line), 0);
                show(QStringLiteral("Webpage"));
            }
            expectClientShowsCanvas(unicode);
        }
    }
}

// Renumbered at save: the client shows the objects under their new numbers
// as the canvas does, in the same stacking order.
TEST_F(EditorToClientTest, RenumberedDesignShowsOnTheClientAsOnTheCanvas) {
    for (const bool unicode : {false, true}) {
        SCOPED_TRACE(unicode ? "UTF-16 file" : "8-bit file");
        makeModel();
        // compareShown pairs objects by number, so the check holds only if the save renumbers the
        // editor model itself; the last expectation confirms that it does.
        switches.ClearClient = switches.RecalcObjects = true;
        int step = 0;
        // Labels 40, 5 and 17, with shapes 50, 85 and 73, are interleaved in that order in
        // VisibleLines.
        for (const int n : {40, 5, 17}) {
            display::TSLabel& label = *model->Labels[n];
            label.setAlignment(step == 0 ? display::TAlignment::Right : display::TAlignment::Center);
            label.setLeft(100 + 40 * step);
            label.setTop(60 + 25 * step);
            label.setCaption(QStringLiteral("Spieler %1 Ø").arg(n));
            // Colours 0x300000, 0x600000 and 0x900000 for steps 0 to 2.
            label.setColor(0x300000 * (step + 1));
            label.ChangeEvent = n;
            show(QStringLiteral("Label %1").arg(n));
            display::TShape& shape = *model->Shapes[90 - n];
            shape.setBounds(80 + 30 * step, 50 + 20 * step, 120, 40);
            shape.setBrush({0x0000A0 + 0x2000 * step, display::TBrushStyle::Solid});
            show(QStringLiteral("Shape %1").arg(90 - n));
            ++step;
        }
        display::TSImage& image = *model->Images[9];
        image.loadFromFile(path(QStringLiteral("pics/flag.png")));
        image.FileName = path(QStringLiteral("pics/flag.png"));
        image.setBounds(90, 70, 50, 30);
        image.setStretch(true);
        // The image's Visible line goes first among the visible lines, and the image is made
        // visible directly rather than by a command.
        state.VisibleLines.prepend(QStringLiteral("Image 9 Visible 1"));
        image.setVisible(true);
        expectClientShowsCanvas(unicode);
        // After the save the model holds the lowest numbers: label 0, shape 2 (the last of shapes
        // 0 to 2) and image 0 are visible.
        EXPECT_TRUE(model->Labels[0]->visible() && model->Shapes[2]->visible() && model->Images[0]->visible());
    }
}

} // namespace
} // namespace vistrel::designer::test
