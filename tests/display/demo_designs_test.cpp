// The designs and pictures that ./run.sh puts into the demo's work
// directory, as the display client reads them: every line of every design
// is a command the client carries out (a picture's path relative to the work
// directory included), each shown label lies on the 640 x 360 window the
// demo gives the client, and every flag is a picture.
#include "tests/display/evaluation_fixture.h"

#include <QDirIterator>
#include <QImageReader>
#include <QRegularExpression>

using vistrel::test::EvaluationTest;

namespace {

QStringList demoFiles(const QString& folder, const QString& pattern) {
    QStringList files;
    QDirIterator it(QStringLiteral(DEMO_DIR) + "/" + folder, {pattern}, QDir::Files);
    while (it.hasNext())
        files << it.next();
    files.sort();
    return files;
}

QStringList designLines(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(f.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
}

} // namespace

TEST_F(EvaluationTest, EveryDemoDesignLineIsCarriedOutAndItsLabelsLieOnTheWindow) {
    const QStringList designs = demoFiles("Designs", "*.txt");
    ASSERT_GE(designs.size(), 8) << DEMO_DIR;
    // Bindings are the console's: the client answers them with a result
    // code and changes nothing.
    const QRegularExpression binding(QStringLiteral("^(Label|Image) \\d+ Settings "));
    // The client works in the folder the demo's files are copied to.
    QDir::setCurrent(QStringLiteral(DEMO_DIR));
    for (const QString& design : designs) {
        SCOPED_TRACE(design.toStdString());
        run("Client Clear");
        const QStringList all = designLines(design);
        ASSERT_FALSE(all.isEmpty());
        for (const QString& line : all)
            if (!binding.match(line).hasMatch()) {
                EXPECT_EQ(run(line), 0) << line.toStdString();
            }
        for (int n = 0; n < 150; ++n) {
            const vistrel::display::TSLabel* l = label(n);
            if (l->visible() && !l->caption().isEmpty()) {
                EXPECT_GE(l->left(), 0) << "label " << n;
                EXPECT_LE(l->left() + l->width(), 640) << "label " << n;
                EXPECT_LE(l->top() + l->height(), 360) << "label " << n;
            }
        }
    }
}

TEST(DemoFlags, EveryFlagIsASmallPicture) {
    const QStringList flags = demoFiles("Flags", "*.png");
    ASSERT_GE(flags.size(), 8) << DEMO_DIR;
    for (const QString& flag : flags) {
        QImageReader reader(flag);
        const QImage image = reader.read();
        EXPECT_FALSE(image.isNull()) << flag.toStdString() << ": " << reader.errorString().toStdString();
        EXPECT_EQ(image.size(), QSize(30, 20)) << flag.toStdString();
    }
}
