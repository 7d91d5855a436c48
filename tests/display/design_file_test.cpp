// "Client File": running design files through the model.
#include "tests/display/evaluation_fixture.h"

#include <QElapsedTimer>
#include <cstdio>

using namespace vistrel::display;
using vistrel::test::EvaluationTest;

TEST_F(EvaluationTest, MissingDesignGives15) {
    EXPECT_EQ(run("Client File nothing.txt"), 15);
    EXPECT_EQ(run("Client File C:\\designs\\a.txt"), 15);
    EXPECT_TRUE(model->formHint().isEmpty());
}

// Lines the model cannot apply, such as the unknown Wobble property, are passed over: each later
// line still runs and the whole load returns 0.
TEST_F(EvaluationTest, BadLineIsPassedOverAndTheRestRuns) {
    writeFile("designs/game.txt", "Client Clear\r\n"
                                  "Label 1 Text Home\r\n"
                                  "Label 1 Wobble 3\r\n"
                                  "Label 1 Settings 0 55 6 0\r\n"
                                  "Label 2 Text Guest\r\n"
                                  "Label 2 Visible 1\r\n");
    EXPECT_EQ(run("Client File designs\\game.txt"), 0);
    EXPECT_EQ(label(1)->caption(), "Home");
    EXPECT_EQ(label(2)->caption(), "Guest");
    EXPECT_TRUE(label(2)->visible());
    // After a load that succeeds, the form hint names the design by its absolute path, with the
    // backslashed name of the command resolved against the work directory.
    EXPECT_EQ(model->formHint(), "FileName: " + QDir(workDir.path()).absoluteFilePath("designs/game.txt"));
}

TEST_F(EvaluationTest, AnErrorInsideADesignEndsItWith14) {
    writeFile("a.txt", "Label 1 Text one\r\nVideo Play\r\nLabel 2 Text two\r\n");
    // Video Play throws inside the design, and the load ends there with 14 instead of passing the
    // error on.
    EXPECT_EQ(run("Client File a.txt"), 14);
    EXPECT_EQ(label(1)->caption(), "one"); // lines before the error keep their effect
    // The line after the error never ran, so label 2 keeps its default caption.
    EXPECT_EQ(label(2)->caption(), "Label2");
    EXPECT_TRUE(model->formHint().isEmpty());
}

TEST_F(EvaluationTest, ErrorsOutsideFileLoadsPassToTheCaller) {
    // The same commands that end a design with 14 throw when run directly, so only a file load
    // turns their errors into a code.
    EXPECT_THROW(run("Video Play"), std::exception);
    EXPECT_THROW(run("Video Stop"), std::exception);
    EXPECT_THROW(run("Webpage File "), std::exception);
}

TEST_F(EvaluationTest, SelfIncludingDesignIsStopped) {
    writeFile("self.txt", "Label 1 Text before\r\nClient File self.txt\r\nLabel 2 Text after\r\n");
    QElapsedTimer t;
    t.start();
    // The include would repeat without end; the nesting limit stops it with 14, well within ten
    // seconds.
    EXPECT_EQ(run("Client File self.txt"), 14);
    EXPECT_LT(t.elapsed(), 10000);
    EXPECT_EQ(label(1)->caption(), "before");
    EXPECT_EQ(label(2)->caption(), "Label2"); // no level went on
    EXPECT_TRUE(model->formHint().isEmpty());
    // The model works normally afterwards.
    writeFile("ok.txt", "Label 3 Text fine\r\n");
    EXPECT_EQ(run("Client File ok.txt"), 0);
    EXPECT_EQ(label(3)->caption(), "fine");
}

TEST_F(EvaluationTest, DesignCycleIsStopped) {
    // The file is written as A.txt but named a.txt in the command, and b.txt is named b.TXT, so
    // the test relies on names matching regardless of case.
    writeFile("A.txt", "Label 1 Text A\r\nClient File b.TXT\r\nLabel 3 Text A-after\r\n");
    writeFile("b.txt", "Label 2 Text B\r\nClient File a.txt\r\nLabel 4 Text B-after\r\n");
    EXPECT_EQ(run("Client File a.txt"), 14);
    EXPECT_EQ(label(1)->caption(), "A");
    EXPECT_EQ(label(2)->caption(), "B");
    // Neither file goes on after its nested load fails: both after-lines leave the default
    // captions.
    EXPECT_EQ(label(3)->caption(), "Label3");
    EXPECT_EQ(label(4)->caption(), "Label4");
}

TEST_F(EvaluationTest, NestedDesignsWithinTheLimitRun) {
    // Fifteen levels below the outermost file are allowed.
    for (int n = 0; n < MaxDesignNesting; ++n) {
        // The deepest file names no further design, so the chain ends by itself at exactly the
        // nesting limit.
        const QByteArray next =
            n + 1 < MaxDesignNesting ? "Client File d" + QByteArray::number(n + 1) + ".txt\r\n" : "";
        writeFile(QStringLiteral("d%1.txt").arg(n), "Label " + QByteArray::number(n) + " Text level\r\n" + next);
    }
    EXPECT_EQ(run("Client File d0.txt"), 0);
    // Only the deepest file sets this label, so its caption shows that every level ran.
    EXPECT_EQ(label(MaxDesignNesting - 1)->caption(), "level");
}

// Each design runs the next one ten times, 16 levels deep (10^16 runs if
// nothing stopped it): one "Client File" has a budget of lines and opens,
// past which it ends with 14 as past the nesting limit.
TEST_F(EvaluationTest, DesignsThatRunEachOtherManyTimesAreStopped) {
    for (int n = 0; n < MaxDesignNesting; ++n) {
        QByteArray body = "Label " + QByteArray::number(n) + " Text level\r\n";
        if (n + 1 < MaxDesignNesting)
            for (int i = 0; i < 10; ++i)
                body += "Client File d" + QByteArray::number(n + 1) + ".txt\r\n";
        body += "Label 100 Text after " + QByteArray::number(n) + "\r\n";
        writeFile(QStringLiteral("d%1.txt").arg(n), body);
    }
    QElapsedTimer t;
    t.start();
    // The fan-out ends with 14 from the budget, although no chain in it is deeper than the nesting
    // limit.
    EXPECT_EQ(run("Client File d0.txt"), 14);
    // The elapsed time is printed to show how early the budget stops the run.
    std::printf("fan-out design stopped after %lld ms\n", static_cast<long long>(t.elapsed()));
    EXPECT_LT(t.elapsed(), 10000);
    EXPECT_EQ(label(MaxDesignNesting - 1)->caption(), "level"); // it got to the bottom
    EXPECT_NE(label(100)->caption(), "after 0");                // and the outermost did not go on
    // Each "Client File" has a budget of its own.
    writeFile("ok.txt", "Label 3 Text fine\r\n");
    EXPECT_EQ(run("Client File ok.txt"), 0);
    EXPECT_EQ(label(3)->caption(), "fine");
}

TEST_F(EvaluationTest, DesignEncodings) {
    QByteArray utf16("\xFF\xFE", 2);
    const QString text = QString::fromUtf8("Label 1 Text Ελλάδα\r\nLabel 2 FontName Times New Roman\r\n");
    // The byte-order mark is followed by the raw 16-bit code units of the text.
    utf16.append(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
    writeFile("u16.txt", utf16);
    // This file has no byte-order mark and bytes that are not valid UTF-8; the expected caption
    // shows them read as Windows-1252.
    writeFile("ansi.txt", QByteArray("Label 3 Text M\xFCller \x96 Z\xE4hler\r\n"));
    EXPECT_EQ(run("Client File u16.txt"), 0);
    EXPECT_EQ(run("Client File ansi.txt"), 0);
    EXPECT_EQ(label(1)->caption(), QString::fromUtf8("Ελλάδα"));
    // The font name keeps its spaces: everything after FontName is taken as the name.
    EXPECT_EQ(label(2)->font().name, "Times New Roman");
    EXPECT_EQ(label(3)->caption(), QString::fromUtf8("Müller – Zähler"));
}

TEST_F(EvaluationTest, EmptyAndBlankDesignLines) {
    // Empty lines and a line of spaces are passed over without ending the load or changing its
    // code.
    writeFile("blank.txt", "\r\n\r\nLabel 1 Text x\r\n   \r\n");
    EXPECT_EQ(run("Client File blank.txt"), 0);
    EXPECT_EQ(label(1)->caption(), "x");
}
