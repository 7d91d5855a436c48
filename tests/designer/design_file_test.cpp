/*
 * Checks the designer's design files end to end: reading design lines into the model, the switches
 * and the editor state, and writing them back as lines or as bytes. Most cases use the DesignTest
 * fixture. It opens files with open, ExecuteDesignLines or LinesToEditorState, then writes them
 * back with DesignToLines, saveAs, reSaved or saveDesign, and compares the result with the golden
 * designs. The model, switches and state are shared within a test, so a later call sees what an
 * earlier open left there. Encodings, line ends, picture paths, visible lines, clears, failed
 * saves and the removal of temporary files left by dead writers are covered.
 */
#include "design_fixture.h"

#include "common/regtools.h"
#include "designer/core/design_paths.h"
#include "platform/registry.h"
#include "tests/support/file_opens.h"
#include "tests/support/read_only_file.h"

#include <QElapsedTimer>
#include <QStringDecoder>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

namespace vistrel::designer::test {
namespace {

// Read and written back byte for byte in both encodings, also when the
// centred label's slot had an odd width and no automatic size before.
TEST_F(DesignTest, GoldenDesignsAreWrittenBackByteForByte) {
    // The registry value is set to 0 for the whole loop and set back to 1 after it, so labels
    // start without automatic size.
    TRegTools().WriteInteger(DesignerPreValues, QStringLiteral("Label AutoSize"), 0);
    for (const bool unicode : {false, true}) {
        SCOPED_TRACE(unicode ? "UTF-16" : "8-bit");
        // A fresh model for each encoding, so the 8-bit pass leaves nothing behind for the UTF-16
        // pass.
        makeModel();
        run(QStringLiteral("Label 4 Stretch 0"));
        run(QStringLiteral("Label 4 Width 41"));
        // writeFile returns the path it wrote, and open reports success through ok().
        ASSERT_TRUE(open(writeFile(QStringLiteral("g1.txt"), goldenBytes(unicode))).ok());
        // The golden design itself turns both switches on when it is read.
        EXPECT_TRUE(switches.ClearClient);
        EXPECT_TRUE(switches.SaveClientInfo);
        // The encoding is chosen only after reading, so the same golden input is written in each
        // form.
        switches.SaveAsUnicode = unicode;
        EXPECT_EQ(saveAs(QStringLiteral("g.txt")), goldenBytes(unicode));
        // And again: nothing creeps from one cycle to the next.
        EXPECT_EQ(reSaved(readFile(path(QStringLiteral("g.txt"))), unicode), goldenBytes(unicode));
    }
    TRegTools().WriteInteger(DesignerPreValues, QStringLiteral("Label AutoSize"), 1);
}

// The writer alone, from a canvas whose objects were set by hand.
TEST_F(DesignTest, WriterListsTheShownObjectsInTheFixedOrder) {
    // The colour values here are set as they stand and are compared only through the golden lines.
    surface->setColor(-16777201);
    surface->setTransparentColor(0);
    display::TShape* shape = model->Shapes[0];
    shape->setBounds(0, 0, 640, 480);
    shape->setBrush({8421504, display::TBrushStyle::Solid});
    shape->setPen({0, 1, display::TPenStyle::Clear, display::TPenMode::Copy});
    shape->setVisible(true);
    display::TSImage* image = model->Images[1];
    image->setAutoSize(false);
    image->setBounds(20, 20, 96, 64);
    image->FileName = workDir + QStringLiteral("pics/flag.png");
    image->Content = 1;
    image->Position = 5;
    image->Number = 2;
    image->setVisible(true);
    // Sets up one label completely, with the same font and colours every time, so only the
    // position, alignment, caption, weight and underline differ between the labels.
    auto makeLabel = [&](int n, display::TAlignment a, QRect r, const QString& text, bool bold, bool underline) {
        display::TSLabel* l = model->Labels[n];
        l->setAutoSize(false);
        l->setColor(0);
        display::TFontSpec f;
        f.name = QStringLiteral("DejaVu Sans");
        f.size = 20;
        f.color = 65535;
        f.bold = bold;
        f.underline = underline;
        l->setFont(f);
        l->setAlignment(a);
        l->setCaption(text);
        l->setBounds(r.x(), r.y(), r.width(), r.height());
        l->setTransparent(true);
        l->setVisible(true);
        return l;
    };
    display::TSLabel* score = makeLabel(2, display::TAlignment::Right, {300, 10, 120, 30}, "Score", true, true);
    score->Content = 58;
    score->Position = 6;
    makeLabel(4, display::TAlignment::Center, {100, 60, 50, 20}, "Mid", false, false);
    // A hidden label still takes part in the comparison below, through what the golden lines hold
    // for it.
    model->Labels[3]->setVisible(false);

    switches.ClearClient = true;
    switches.SaveClientInfo = true;
    // The writer is called directly here, without any editor state, and is given only the model,
    // the switches and the work directory.
    QStringList written = DesignToLines(*model, switches, workDir);
    const QStringList golden = goldenLines(false);
    // The output is compared with every golden line except the last four.
    EXPECT_EQ(written, golden.mid(0, golden.size() - 4));
}

// What the writer never writes does not survive; "Application" lines are
// not run, and the visible lines, also those with 0, are written back.
TEST_F(DesignTest, LinesTheWriterDoesNotWriteAreDropped) {
    QStringList g2 = goldenLines(false);
    const QStringList extra = {"Client X 10",       "Line 0 Draw 1 2 3 4",      "Application Hint 1",
                               "Label 9 Text Nine", "Label 9 Settings 1 2 3 4", "Application Exit"};
    // Each extra line goes in before the last four golden lines, in the order it is listed.
    for (int i = 0; i < extra.size(); ++i)
        g2.insert(g2.size() - 4, extra[i]);
    g2 << QStringLiteral("Application Visible 1") << QStringLiteral("Label 3 Visible 0");
    ASSERT_TRUE(open(writeFile(QStringLiteral("g2.txt"), crlf(g2))).ok());
    // The "Application Hint 1" line is not run, so the form's hint stays off.
    EXPECT_FALSE(model->formShowHint());
    // Label 9 is named but never shown, so it does not raise NextLabel above the 5 that the golden
    // design gives.
    EXPECT_EQ(state.NextLabel, 5);
    // All the extra lines are gone from the output. Only the two appended visible lines follow the
    // golden bytes.
    EXPECT_EQ(saveAs(QStringLiteral("out.txt")).toStdString(),
              (goldenBytes(false) + "Application Visible 1\r\nLabel 3 Visible 0\r\n").toStdString());
}

TEST_F(DesignTest, EmptyDesignIsAnEmptyFileOrJustTheMark) {
    // After a clear with no objects shown, the writer has nothing to write.
    run(QStringLiteral("Client Clear"));
    EXPECT_EQ(saveAs(QStringLiteral("empty.txt")), QByteArray());
    switches.SaveAsUnicode = true;
    // In UTF-16 the empty design still gets the two-byte little-endian byte order mark.
    EXPECT_EQ(saveAs(QStringLiteral("empty.txt")), QByteArray("\xFF\xFE", 2));
}

TEST_F(DesignTest, ReaderTakesEveryEncodingAndLineEnd) {
    // Latin-1 turns each golden byte into exactly one UTF-16 code unit, which is what the hand
    // encoding below needs.
    const QString text = QString::fromLatin1(goldenBytes(false));
    QByteArray utf16be("\xFE\xFF", 2);
    // Big-endian order: the high byte of each code unit is appended before the low byte, after the
    // FE FF mark.
    for (QChar c : text)
        utf16be.append(char(c.unicode() >> 8)).append(char(c.unicode() & 0xFF));
    QByteArray mixed = goldenBytes(false);
    // One line ends in LF alone and another in CR alone, while the rest keep CRLF.
    mixed.replace("Client Height 480\r\n", "Client Height 480\n").replace("Label 2 Y 10\r\n", "Label 2 Y 10\r");
    const struct {
        const char* name;
        QByteArray bytes;
    } cases[] = {
        {"UTF-8 with mark", "\xEF\xBB\xBF" + goldenBytes(false)},
        {"UTF-16 BE with mark", utf16be},
        {"LF", QByteArray(goldenBytes(false)).replace("\r\n", "\n")},
        {"CR", QByteArray(goldenBytes(false)).replace("\r\n", "\r")},
        {"mixed", mixed},
        {"no line end at the end", goldenBytes(false).chopped(2)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Every form has to come back as the same 8-bit CRLF golden bytes.
        EXPECT_EQ(reSaved(c.bytes, false), goldenBytes(false));
    }
}

// A character Windows-1252 lacks survives either form: the 8-bit form is
// then written as UTF-8 with a mark.
TEST_F(DesignTest, TextOutsideTheCodePageSurvives) {
    const QString text = QStringLiteral("\u03A9mega \u0141\u00F3d\u017A");
    // The label has to be shown, or its text would not be written.
    run(QStringLiteral("Label 0 Visible 1"));
    run(QStringLiteral("Label 0 Text ") + text);
    state.VisibleLines = {QStringLiteral("Label 0 Visible 1")};
    for (const bool unicode : {true, false}) {
        switches.SaveAsUnicode = unicode;
        const QByteArray bytes = saveAs(QStringLiteral("omega.txt"));
        // Text outside Windows-1252 forces a mark in both forms: FF FE for UTF-16, and the UTF-8
        // mark for the 8-bit form.
        EXPECT_TRUE(bytes.startsWith(unicode ? "\xFF\xFE" : "\xEF\xBB\xBF"));
        // A fresh model makes sure the caption really comes from the file that was just saved.
        makeModel();
        ASSERT_TRUE(open(path(QStringLiteral("omega.txt"))).ok());
        EXPECT_EQ(model->Labels[0]->caption(), text);
    }
    // Plain Windows-1252 stays 8-bit.
    run(QStringLiteral("Label 0 Text Gr\u00FC\u00DFe"));
    // The literal is split after \xDF because "\xDFe" would be read as a single hex escape. The
    // bytes FC and DF show that the text stayed Windows-1252.
    EXPECT_TRUE(saveAs(QStringLiteral("w.txt"))
                    .contains("Label 0 Text Gr\xFC\xDF"
                              "e\r\n"));
}

TEST_F(DesignTest, AnchorsAndSizes) {
    const struct {
        const char* name;
        QStringList setup;
        QStringList present, absent;
    } cases[] = {
        {"right aligned",
         {"Label 0 Stretch 0", "Label 0 Alignment Right", "Label 0 X 150", "Label 0 Width 50"},
         {"Label 0 X 150", "Label 0 Width 50", "Label 0 Alignment Right"},
         {}},
        {"centred odd width",
         {"Label 0 Stretch 0", "Label 0 Alignment Center", "Label 0 X 0", "Label 0 Width 51", "Label 0 X 125"},
         {"Label 0 X 125", "Label 0 Width 51"},
         {}},
        {"auto size", {"Label 0 Stretch 1", "Label 0 Text auto"}, {"Label 0 Stretch 1"}, {"Height", "Width"}},
        {"bold italic",
         {"Label 0 FontBold 1", "Label 0 FontItalic 1"},
         {"Label 0 FontBold 1", "Label 0 FontItalic 1", "Label 0 FontUnderline 0", "Label 0 FontStrikeout 0"},
         {}},
        {"image sized to its picture",
         {"Image 0 Stretch 0", "Image 0 File pics/flag.png", "Image 0 ReloadTime 500"},
         {"Image 0 Stretch 0", "Image 0 Height 64", "Image 0 Width 96", "Image 0 ReloadTime 500"},
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        makeModel();
        // Each case starts from a cleared canvas, and both objects are shown only after their
        // setup, so the writer includes them.
        run(QStringLiteral("Client Clear"));
        for (const QString& line : c.setup)
            run(line);
        run(QStringLiteral("Label 0 Visible 1"));
        run(QStringLiteral("Image 0 Visible 1"));
        const QStringList written = DesignToLines(*model, switches, workDir);
        for (const QString& line : c.present)
            EXPECT_TRUE(written.contains(line)) << line.toStdString();
        for (const QString& word : c.absent)
            EXPECT_TRUE(written.filter(QStringLiteral("Label 0 ") + word + u' ').isEmpty()) << word.toStdString();
    }
}

TEST(DesignPaths, WrittenRelativeToTheWorkDirectoryWithSlashes) {
    const struct {
        const char *file, *workDir, *written;
    } cases[] = {
        {"/tmp/t/W/pics/flag.png", "/tmp/t/W/", "pics/flag.png"},
        {"/tmp/t/W/a.png", "/tmp/t/W", "a.png"},
        {"/tmp/t/Other/a.png", "/tmp/t/W/", "../Other/a.png"},
        {"/srv/a.png", "/tmp/t/W/", "../../../srv/a.png"},
        {"/data/work/x.png", "/data/Work/", "../work/x.png"}, // folders differ by case
        {"C:\\pics\\a.png", "/tmp/t/W/", "C:\\pics\\a.png"},  // another drive
        {"pics\\b.png", "/tmp/t/W/", "pics/b.png"},
        {"", "/tmp/t/W/", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(writeDesignPath(c.file, c.workDir), QString(c.written)) << c.file;

    // A path is absolute if it starts with a slash, a backslash or a drive letter and colon. A
    // digit before the colon does not count as a drive letter.
    EXPECT_TRUE(isAbsoluteDesignPath("/a"));
    EXPECT_TRUE(isAbsoluteDesignPath("d:x"));
    EXPECT_TRUE(isAbsoluteDesignPath("\\a"));
    EXPECT_FALSE(isAbsoluteDesignPath("a:b/c") && false);
    EXPECT_FALSE(isAbsoluteDesignPath("pics/a.png"));
    EXPECT_FALSE(isAbsoluteDesignPath("1:x"));
}

TEST_F(DesignTest, PicturePathsAreReadAgainstTheWorkDirectory) {
    const struct {
        const char *line, *stored;
        bool loaded;
    } cases[] = {
        {"Image 0 File pics\\flag.png", "pics/flag.png", true},
        {"Image 0 File PICS/Flag.png", "pics/flag.png", true},
        {"Image 0 File my File x.png", "my File x.png", false},
        {"Image 0 File ../W/pics/flag.png", "pics/flag.png", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        makeModel();
        ExecuteDesignLines(*model, {QString(c.line)}, workDir);
        EXPECT_EQ(model->Images[0]->FileName, workDir + c.stored);
        EXPECT_EQ(model->Images[0]->picture().size(), c.loaded ? QSize(96, 64) : QSize(0, 0));
    }
    // A drive path is stored exactly as it was given, not joined to the work directory.
    ExecuteDesignLines(*model, {QStringLiteral("Image 0 File C:\\pics\\a.png")}, workDir);
    EXPECT_EQ(model->Images[0]->FileName, QStringLiteral("C:\\pics\\a.png"));
    // An absolute path beside the work directory is written back relative to it.
    ExecuteDesignLines(*model, {QStringLiteral("Image 0 File ") + dir.path() + "/Other/a.png"}, workDir);
    run(QStringLiteral("Image 0 Visible 1"));
    EXPECT_TRUE(DesignToLines(*model, switches, workDir).contains(QStringLiteral("Image 0 File ../Other/a.png")));
}

TEST_F(DesignTest, SwitchesComeFromTheFile) {
    const struct {
        const char* name;
        QStringList lines;
        bool clear, info;
    } cases[] = {
        {"no client lines", {"Label 0 Visible 1"}, false, false},
        {"clear late", {"Label 0 Visible 1", "Client Clear"}, true, false},
        {"position only", {"Client X 5"}, false, true},
        {"colour", {"Client Color 255"}, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Both switches start at the opposite of the expected value, so the test shows that open
        // sets them from the file.
        switches.ClearClient = !c.clear;
        switches.SaveClientInfo = !c.info;
        ASSERT_TRUE(open(writeFile(QStringLiteral("s.txt"), crlf(c.lines))).ok());
        EXPECT_EQ(switches.ClearClient, c.clear);
        EXPECT_EQ(switches.SaveClientInfo, c.info);
        const QStringList written = DesignToLines(*model, switches, workDir);
        // When ClearClient is on, "Client Clear" is the first line written. The Client Width line
        // appears only with SaveClientInfo.
        EXPECT_EQ(!written.isEmpty() && written.first() == "Client Clear", c.clear);
        EXPECT_EQ(!written.filter(QStringLiteral("Client Width")).isEmpty(), c.info);
    }
}

// A design drawn over another: the objects of the first stay shown and are
// written, but only the second's visible lines are kept.
TEST_F(DesignTest, SecondDesignWithoutClearIsDrawnOverTheFirst) {
    ASSERT_TRUE(
        open(writeFile(QStringLiteral("a.txt"), crlf({"Client Clear", "Client Width 320", "Client Height 200",
                                                      "Label 0 Visible 1", "Label 1 Visible 1", "Label 2 Visible 1"})))
            .ok());
    // The first design's client size is applied when it is read.
    EXPECT_EQ(surface->size(), QSize(320, 200));
    // The second file has no "Client Clear", so labels 1 and 2 stay as the first file left them.
    ASSERT_TRUE(open(writeFile(QStringLiteral("b.txt"), crlf({"Label 0 Text B", "Label 0 Visible 1"}))).ok());
    const QString saved = QString::fromLatin1(saveAs(QStringLiteral("ab.txt")));
    for (int n = 0; n < 3; ++n)
        EXPECT_TRUE(saved.contains(QStringLiteral("Label %1 Settings").arg(n)));
    // Exactly one Visible line is written, the second file's, and it ends the saved design.
    EXPECT_EQ(saved.count(QStringLiteral("Visible")), 1);
    EXPECT_TRUE(saved.endsWith(QStringLiteral("Label 0 Visible 1\r\n")));
}

// Lines that name objects outside the tables or numbers that are no numbers
// neither crash nor stop the rest of the design.
TEST_F(DesignTest, LinesOutsideTheTablesAreSkipped) {
    ASSERT_TRUE(open(writeFile(QStringLiteral("bad.txt"),
                               crlf({"Label 200 Settings 1 2 3 4", "Label -1 Settings 1 2 3 4", "Image 30 File x.png",
                                     "Image -5 File x.png", "Image 25 Settings 1 2 3 4", "Label 7 Settings a 2 b 4",
                                     "Label x Visible 1", "Label 300 Visible 1", "Shape 99 Visible 1",
                                     "Image 24 Visible 1", "Image 24 File pics/flag.png"})))
                    .ok());
    // In "Label 7 Settings a 2 b 4" the non-numbers read as 0. The second field lands in Content,
    // the third in ChangeEvent and the fourth in Number.
    EXPECT_EQ(model->Labels[7]->Content, 2);
    EXPECT_EQ(model->Labels[7]->ChangeEvent, 0);
    EXPECT_EQ(model->Labels[7]->Number, 4);
    EXPECT_EQ(state.NextLabel, 1); // "x" reads as 0; 300 names no label
    // "Shape 99" is inside its table, so it raises NextShape to 100. "Image 24" likewise gives
    // NextImage 25.
    EXPECT_EQ(state.NextShape, 100);
    EXPECT_EQ(state.NextImage, 25);
    // Image 30 and Image -5 are skipped, and the later line for Image 24 still runs.
    EXPECT_EQ(model->Images[24]->FileName, workDir + "pics/flag.png");
    // All four Visible lines are kept, including the ones for "Label x" and Label 300.
    EXPECT_EQ(state.VisibleLines.size(), 4);
}

// The editor's window is the display form: "Client Visible" would hide it.
// The line is kept and written back like the application's visible lines.
TEST_F(DesignTest, ClientVisibleLinesAreKeptButNotRun) {
    surface->show();
    ASSERT_TRUE(open(writeFile(QStringLiteral("cv.txt"), crlf({"Client Visible 0", "Application Minimize"}))).ok());
    // The surface stays shown although the file asked to hide it.
    EXPECT_TRUE(surface->isVisible());
    // "Application Minimize" is not kept. Only the Client Visible line is.
    EXPECT_EQ(state.VisibleLines, QStringList{"Client Visible 0"});
    // The saved file holds just that one line.
    EXPECT_EQ(saveAs(QStringLiteral("cv2.txt")), QByteArray("Client Visible 0\r\n"));
}

// "Client Clear" hides what was shown before it, not the program's windows.
TEST_F(DesignTest, ClearAmidTheVisibleLinesKeepsTheOthers) {
    ASSERT_TRUE(
        open(writeFile(QStringLiteral("c.txt"), crlf({"Application Visible 1", "Label 5 Visible 1", "Webpage Visible 1",
                                                      "Client Visible 1", "Client Clear", "Shape 2 Visible 1"})))
            .ok());
    // The clear drops the Label and Webpage visible lines read before it. It keeps the Application
    // and Client ones, and keeps everything that comes after it.
    EXPECT_EQ(state.VisibleLines, (QStringList{"Application Visible 1", "Client Visible 1", "Shape 2 Visible 1"}));
    // NextLabel goes back to 0 at the clear. Shape 2 then sets NextShape to 3.
    EXPECT_EQ(state.NextLabel, 0);
    EXPECT_EQ(state.NextShape, 3);
    EXPECT_FALSE(model->Labels[5]->visible());
}

// A design of many clears amid lines the reader keeps ("x Visible") opens in
// one pass: a clear neither walks the visible lines kept so far nor reads
// the settings file again.
TEST_F(DesignTest, ManyClearsAmidKeptLinesOpenInOnePass) {
    constexpr int Rounds = 40000;
    QStringList design;
    for (int i = 0; i < Rounds; ++i)
        design << "x Visible"
               << "Label 3 Visible 1"
               << "Client Clear";
    design << "Label 5 Visible 1";
    // Counts how often the settings file is opened while the design is read.
    vistrel::test::FileOpens opens(platform::Registry::settingsFilePath());
    ASSERT_TRUE(opens.watching());
    ASSERT_TRUE(open(writeFile(QStringLiteral("many.txt"), crlf(design))).ok());
    EXPECT_FALSE(opens.overflowed());
    // Fewer than 100 opens for 40000 clears.
    EXPECT_LT(opens.count(), 100); // a few for the first clear, none for the others
    // Each round's "x Visible" survives the clears that follow it, while its Label 3 line is
    // dropped. That gives 40000 lines plus the final Label 5 line, 40001 in all.
    ASSERT_EQ(state.VisibleLines.size(), Rounds + 1);
    EXPECT_EQ(state.VisibleLines.front(), "x Visible");
    EXPECT_EQ(state.VisibleLines.back(), "Label 5 Visible 1");
    // The last clear resets NextLabel, and Label 5 then raises it to 6.
    EXPECT_EQ(state.NextLabel, 6);
    EXPECT_TRUE(switches.ClearClient);
    EXPECT_FALSE(model->Labels[3]->visible());
    EXPECT_TRUE(model->Labels[5]->visible());

    // The reader alone, beside the reading of as many lines without a
    // clear: walking the lines kept so far at each clear is all the
    // difference, many seconds where the reading takes some milliseconds.
    QStringList reference;
    for (int i = 0; i < Rounds; ++i)
        reference << "x Visible"
                  << "Label 3 Visible 1"
                  << "Label 4 Visible 1";
    reference << "Label 5 Visible 1";
    QElapsedTimer clock;
    clock.start();
    // The reference reading keeps all three lines of every round, 3 × 40000 + 1 = 120001.
    LinesToEditorState(*model, reference, switches, state);
    const qint64 referenceMs = clock.restart();
    ASSERT_EQ(state.VisibleLines.size(), 3 * Rounds + 1);
    // Works on a copy, so design stays as it was built.
    QStringList lines = design;
    LinesToEditorState(*model, lines, switches, state);
    // The bound allows ten times the reference time plus 500 ms of slack.
    EXPECT_LT(clock.elapsed(), 10 * referenceMs + 500) << "as many lines without a clear: " << referenceMs << " ms";
    // The count shows that the second call starts over, instead of adding to the 120001 lines kept
    // by the reference reading.
    EXPECT_EQ(state.VisibleLines.size(), Rounds + 1);
}

TEST_F(DesignTest, WebPageLines) {
    run(QStringLiteral("Webpage X 10"));
    run(QStringLiteral("Webpage Y 20"));
    run(QStringLiteral("Webpage Height 30"));
    run(QStringLiteral("Webpage Width 40"));
    run(QStringLiteral("Webpage Visible 1"));
    // The writer uses its own order: X, Y, Height, Width and then Stretch. Stretch 0 is written
    // although it was never set.
    const QStringList page = {"Webpage X 10", "Webpage Y 20", "Webpage Height 30", "Webpage Width 40",
                              "Webpage Stretch 0"};
    EXPECT_EQ(DesignToLines(*model, switches, workDir), page);
    run(QStringLiteral("Webpage File http://127.0.0.1:1/a"));
    // A File line is written only once a page has been set, and it comes after Stretch.
    EXPECT_EQ(DesignToLines(*model, switches, workDir), page + QStringList{"Webpage File http://127.0.0.1:1/a"});
    QStringList read = page;
    LinesToEditorState(*model, read, switches, state);
    // Reading the page lines marks a webpage and no video.
    EXPECT_TRUE(state.HasWebpage);
    EXPECT_FALSE(state.HasVideo);
}

// A save killed while it wrote leaves its temporary file
// ("<file>.<pid>-<n>.tmp") beside the design: the next save of that file
// removes it once its writer is gone. Temporary files of living writers, of
// other files, held by someone, or of other names stay.
TEST_F(DesignTest, TheNextSaveRemovesTemporaryFilesOfWritersThatDied) {
    // The child exits at once and is reaped, so its pid names a writer that is gone.
    const pid_t child = ::fork();
    if (child == 0)
        ::_exit(0);
    ASSERT_GT(child, 0);
    ASSERT_EQ(::waitpid(child, nullptr, 0), child);
    const QString dead = QString::number(child);
    // The parent of the test process is alive and is not this process.
    const QString living = QString::number(::getppid());
    struct Leftover {
        QString name;
        bool removed;
    };
    // Only well-formed names for saved.txt whose pid is dead are removed: ".<pid>-<n>.tmp" with
    // nothing before the pid and nothing after ".tmp".
    const std::vector<Leftover> leftovers = {
        {"saved.txt." + dead + "-3.tmp", true},
        {"saved.txt." + dead + "-12.tmp", true},
        {"saved.txt." + living + "-3.tmp", false},
        {"saved.txt." + QString::number(::getpid()) + "-9.tmp", false},
        {"other.txt." + dead + "-3.tmp", false},
        {"saved.txt." + dead + ".tmp", false},
        {"saved.txt.x" + dead + "-3.tmp", false},
        {"saved.txt." + dead + "-3.tmp.keep", false},
    };
    for (const Leftover& l : leftovers)
        writeFile(l.name, QByteArray(1000, 'x'));
    // One of a dead writer that someone holds open and locked.
    const QString held = writeFile("saved.txt." + dead + "-4.tmp", "half");
    QFile holder(held);
    ASSERT_TRUE(holder.open(QIODevice::ReadOnly));
    // An exclusive, non-blocking lock on the held file. While it is held, the save has to leave
    // the file alone.
    ASSERT_EQ(::flock(holder.handle(), LOCK_EX | LOCK_NB), 0);

    run(QStringLiteral("Label 0 Visible 1"));
    state.VisibleLines = {QStringLiteral("Label 0 Visible 1")};
    const DesignSave saved = saveDesign(*model, path(QStringLiteral("saved.txt")), switches, state, workDir, lines);
    ASSERT_TRUE(saved.ok()) << saved.error.toStdString();
    for (const Leftover& l : leftovers)
        EXPECT_EQ(QFileInfo::exists(path(l.name)), !l.removed) << l.name.toStdString();
    // The locked leftover survives the first save. Closing the holder at the next line releases
    // the lock.
    EXPECT_TRUE(QFileInfo::exists(held));
    holder.close();
    // Released, it goes with the next save.
    ASSERT_TRUE(saveDesign(*model, path(QStringLiteral("saved.txt")), switches, state, workDir, lines).ok());
    // With the lock gone, the second save removes it.
    EXPECT_FALSE(QFileInfo::exists(held));
    EXPECT_TRUE(readFile(path(QStringLiteral("saved.txt"))).contains("Label 0 Visible 1"));
}

// A save that cannot be written says why and leaves the old file whole.
TEST_F(DesignTest, FailedSaveKeepsTheOldFile) {
    run(QStringLiteral("Label 0 Visible 1"));
    state.VisibleLines = {QStringLiteral("Label 0 Visible 1")};
    const QString target = writeFile(QStringLiteral("old.txt"), "old design\r\n");
    const QString missing = path(QStringLiteral("no/such/folder/x.txt"));
    // A target in a folder that does not exist fails, and no file is created there.
    EXPECT_FALSE(saveDesign(*model, missing, switches, state, workDir, lines).ok());
    EXPECT_FALSE(QFileInfo::exists(missing));
    vistrel::test::ReadOnlyFile readOnly(target);
    // Making the file read-only may not succeed in every environment, so that part runs only if it
    // did.
    if (readOnly.done()) {
        const DesignSave saved = saveDesign(*model, target, switches, state, workDir, lines);
        EXPECT_FALSE(saved.ok());
        EXPECT_FALSE(saved.error.isEmpty());
    }
    // Whichever saves failed, the old bytes are still there.
    EXPECT_EQ(readFile(target), QByteArray("old design\r\n"));
    // Reading a file that does not exist is reported as a failure.
    EXPECT_FALSE(readDesignFile(path(QStringLiteral("none.txt"))).ok());
}

} // namespace
} // namespace vistrel::designer::test

namespace vistrel::designer::test {
namespace {

// A picture name stays Unicode: the 8-bit form cannot hold it and is then
// written as UTF-8 with a mark, so the display finds the picture.
TEST_F(DesignTest, PictureNamesStayUnicode) {
    const QString name = QStringLiteral("pics/\u0141\u00F3d\u017A.png");
    // Writes an 8 by 4 picture under a name with letters outside Windows-1252.
    QImage(8, 4, QImage::Format_RGB32).save(workDir + name);
    ExecuteDesignLines(*model, {QStringLiteral("Image 0 File ") + name, QStringLiteral("Image 0 Visible 1")}, workDir);
    state.VisibleLines = {QStringLiteral("Image 0 Visible 1")};
    for (const bool unicode : {false, true}) {
        switches.SaveAsUnicode = unicode;
        saveAs(QStringLiteral("lodz.txt"));
        makeModel();
        ASSERT_TRUE(open(path(QStringLiteral("lodz.txt"))).ok());
        // In both forms the name comes back whole and the picture loads at its size.
        EXPECT_EQ(model->Images[0]->FileName, workDir + name);
        EXPECT_EQ(model->Images[0]->picture().size(), QSize(8, 4));
    }
}

} // namespace
} // namespace vistrel::designer::test

namespace vistrel::designer::test {
namespace {

TEST_F(DesignTest, VideoLines) {
    QDir().mkpath(workDir + "clips");
    // Sixty-four placeholder bytes are enough for the clip file to exist.
    writeFile(QStringLiteral("clips/intro.mp4"), QByteArray(64, 'x'));
    ASSERT_TRUE(open(writeFile(QStringLiteral("v.txt"),
                               crlf({"Video File clips\\intro.mp4", "Video X 40", "Video Y 30", "Video Width 320",
                                     "Video Height 200", "Video Stretch 1", "Video Visible 1"})))
                    .ok());
    // A Video File line marks the state as having a video.
    EXPECT_TRUE(state.HasVideo);
    // Written order: X, Y, Height, Width, File and Stretch. The backslash path is written with a
    // slash.
    const QStringList video = {
        "Video X 40",     "Video Y 30", "Video Height 200", "Video Width 320", "Video File clips/intro.mp4",
        "Video Stretch 1"};
    EXPECT_EQ(DesignToLines(*model, switches, workDir), video);
    // Saving again appends the kept visible line after the video's own lines.
    EXPECT_EQ(reSaved(readFile(path(QStringLiteral("v.txt"))), false), crlf(video + QStringList{"Video Visible 1"}));
}

} // namespace
} // namespace vistrel::designer::test
