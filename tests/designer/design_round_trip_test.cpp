#include "design_fixture.h"

#include <QElapsedTimer>
#include <QRandomGenerator>

namespace vistrel::designer::test {
namespace {

class RoundTripTest : public DesignTest {
protected:
    // Opens the bytes on a cleared canvas and saves them.
    QByteArray cycle(const QByteArray& bytes, bool unicode) {
        run(QStringLiteral("Client Clear"));
        lines.clear();
        state = {};
        switches = {};
        EXPECT_TRUE(open(writeFile(QStringLiteral("rt.txt"), bytes)).ok());
        switches.SaveAsUnicode = unicode;
        return saveAs(QStringLiteral("rt-out.txt"));
    }
    // What is written once is written again unchanged.
    void expectStable(const QByteArray& bytes, bool unicode) {
        const QByteArray first = cycle(bytes, unicode);
        EXPECT_EQ(cycle(first, unicode).toStdString(), first.toStdString());
    }
};

TEST_F(RoundTripTest, WrittenDesignsAreWrittenAgainUnchanged) {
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
        for (const bool unicode : {false, true})
            expectStable(crlf(c.lines), unicode);
    }
}

// The golden design with its values and words changed at random: what is
// written once is written again unchanged.
TEST_F(RoundTripTest, ChangedDesignsAreWrittenAgainUnchanged) {
    const QStringList base = goldenLines(true) + QStringList{"Label 4 Stretch 1", "Webpage X 3", "Webpage Visible 1"};
    const QStringList values = {"0", "1", "-1", "7", "2147483647", "-2147483648", "65536", "x", "", "Center"};
    QRandomGenerator random(105);
    QElapsedTimer clock;
    clock.start();
    for (int round = 0; round < 30 && clock.elapsed() < 2000; ++round) {
        QStringList design = base;
        for (int change = 0; change < 6; ++change) {
            const int at = random.bounded(int(design.size()));
            QStringList words = design[at].split(u' ');
            words[random.bounded(int(words.size()))] = values[random.bounded(int(values.size()))];
            design[at] = words.join(u' ');
            design.swapItemsAt(at, random.bounded(int(design.size())));
        }
        SCOPED_TRACE(design.join(u'|').toStdString());
        expectStable(crlf(design), round % 2 == 1);
    }
}

} // namespace
} // namespace vistrel::designer::test
