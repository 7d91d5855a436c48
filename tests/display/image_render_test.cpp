#include "display/simage.h"
#include "render_fixture.h"
#include "tests/support/test_env.h"

#include <QDir>
#include <QFile>
#include <QTest>
#include <stdexcept>

namespace vistrel::display::test {
namespace {

// A 4 x 2 picture: top row red, green, blue, white; bottom row black,
// red, red, green. Bottom-left is black.
QImage samplePicture() {
    QImage img(4, 2, QImage::Format_RGB32);
    const QRgb c[2][4] = {{Red, Green, Blue, White}, {Black, Red, Red, Green}};
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 4; ++x)
            img.setPixel(x, y, c[y][x]);
    return img;
}

class ImageRender : public SurfaceTest {
protected:
    void SetUp() override {
        SurfaceTest::SetUp();
        surface->setColor(0x808080); // grey
        dir = vistrel::test::testRoot() + "/pictures";
        QDir().mkpath(dir);
    }
    QString save(const QImage& img, const QString& name) {
        const QString path = dir + "/" + name;
        EXPECT_TRUE(img.save(path)) << path.toStdString();
        return path;
    }
    TSImage* makeImage(const QString& path) {
        auto* i = new TSImage(surface.get(), "Image0");
        i->setBounds(10, 10, 105, 105);
        i->loadFromFile(path);
        return i;
    }
    QString dir;
    static constexpr QRgb Grey = 0xFF808080u;
};

TEST_F(ImageRender, Defaults) {
    TSImage i(surface.get(), "Image1");
    EXPECT_EQ(i.width(), 105);
    EXPECT_EQ(i.height(), 105);
    EXPECT_FALSE(i.ReloadTimer->enabled());
    EXPECT_EQ(i.ReloadTimer->interval(), 1000);
    EXPECT_EQ(i.GetReloadTime(), 0);
    EXPECT_TRUE(i.FileName.isEmpty());
    EXPECT_TRUE(i.picture().isNull());
}

TEST_F(ImageRender, NotStretchedDrawsAtTopLeftUnscaled) {
    for (const QString& name : {QStringLiteral("p.png"), QStringLiteral("p.bmp")}) {
        auto* i = makeImage(save(samplePicture(), name));
        const QImage img = picture();
        EXPECT_EQ(px(img, 10, 10), Red);
        EXPECT_EQ(px(img, 13, 10), White);
        EXPECT_EQ(px(img, 10, 11), Black);
        EXPECT_EQ(px(img, 13, 11), Green);
        EXPECT_EQ(extentOfOther(img, Grey), QRect(10, 10, 4, 2)) << name.toStdString();
        delete i;
    }
}

TEST_F(ImageRender, StretchedFillsTheBounds) {
    auto* i = makeImage(save(samplePicture(), "p.png"));
    i->setBounds(10, 10, 40, 20);
    i->setStretch(true);
    const QImage img = picture();
    EXPECT_EQ(extentOfOther(img, Grey), QRect(10, 10, 40, 20));
    EXPECT_EQ(countColor(img, QRect(10, 10, 10, 10), Red), 100);
    EXPECT_EQ(countColor(img, QRect(40, 10, 10, 10), White), 100);
    EXPECT_EQ(countColor(img, QRect(40, 20, 10, 10), Green), 100);
}

TEST_F(ImageRender, HugeStretchedImageIsDrawnClipped) {
    auto* i = makeImage(save(samplePicture(), "p.png"));
    i->setStretch(true);
    i->setBounds(-100, -100, MaxControlSize, MaxControlSize);
    const QImage img = picture();
    // The whole surface lies in the picture's top left (red) pixel.
    EXPECT_EQ(countColor(img, img.rect(), Red), 200 * 120);
}

TEST_F(ImageRender, AutoSizeTakesThePictureSize) {
    auto* i = new TSImage(surface.get(), "Image0");
    i->setAutoSize(true);
    i->loadFromFile(save(samplePicture(), "p.png"));
    EXPECT_EQ(i->width(), 4);
    EXPECT_EQ(i->height(), 2);
    i->setAutoSize(false);
    i->setWidth(50);
    i->setAutoSize(true);
    EXPECT_EQ(i->width(), 4);
}

TEST_F(ImageRender, TransparentKeysOutTheBottomLeftColour) {
    auto* i = makeImage(save(samplePicture(), "p.bmp"));
    i->setTransparent(true);
    QImage img = picture();
    EXPECT_EQ(px(img, 10, 11), Grey); // was black, the key colour
    EXPECT_EQ(px(img, 10, 10), Red);
    EXPECT_EQ(px(img, 13, 11), Green);
    i->setStretch(true);
    i->setBounds(10, 10, 40, 20);
    img = picture();
    EXPECT_EQ(countColor(img, QRect(10, 20, 10, 10), Grey), 100);
    i->setTransparent(false);
    img = picture();
    EXPECT_EQ(countColor(img, QRect(10, 20, 10, 10), Black), 100);
}

TEST_F(ImageRender, TransparentLeavesJpegAndOpaquePngPicturesOpaque) {
    // Only bitmaps take the bottom-left colour as see-through; JPEG and PNG
    // pictures show their own transparency, which these have none of.
    QImage big(16, 8, QImage::Format_RGB32);
    big.fill(Qt::black);
    for (int y = 0; y < 8; ++y)
        for (int x = 8; x < 16; ++x)
            big.setPixel(x, y, Red);
    for (const QString& name : {QStringLiteral("o.jpg"), QStringLiteral("o.png")}) {
        auto* i = makeImage(save(big, name));
        i->setTransparent(true);
        const QImage img = picture();
        EXPECT_EQ(countColor(img, QRect(10, 10, 8, 8), Grey), 0) << name.toStdString();
        delete i;
    }
}

TEST_F(ImageRender, AlphaPicturesKeepTheirAlpha) {
    QImage a(2, 1, QImage::Format_ARGB32);
    a.setPixel(0, 0, qRgba(0, 0, 0, 0));
    a.setPixel(1, 0, qRgba(0, 0, 255, 255));
    auto* i = makeImage(save(a, "a.png"));
    for (bool transparent : {false, true}) {
        i->setTransparent(transparent);
        const QImage img = picture();
        EXPECT_EQ(px(img, 10, 10), Grey);
        EXPECT_EQ(px(img, 11, 10), Blue);
    }
}

TEST_F(ImageRender, ReadsBmpIcoJpegPngGif) {
    for (const QString& name : {QStringLiteral("p.bmp"), QStringLiteral("p.ico"), QStringLiteral("p.jpg"),
                                QStringLiteral("p.png"), QStringLiteral("misnamed.bmp")}) {
        QImage big = samplePicture().scaled(16, 8); // JPEG needs blocks of one colour
        const QString path = dir + "/" + name;
        ASSERT_TRUE(big.save(path, name.startsWith("misnamed") ? "PNG" : nullptr)) << name.toStdString();
        TSImage i(surface.get(), "Image1");
        EXPECT_NO_THROW(i.loadFromFile(path)) << name.toStdString();
        EXPECT_EQ(i.picture().size(), QSize(16, 8)) << name.toStdString();
    }
    // A 1 x 1 GIF with one red pixel (Qt writes no GIF).
    const QByteArray gif("GIF89a\x01\x00\x01\x00\x80\x00\x00\xff\x00\x00\x00\x00\x00"
                         ",\x00\x00\x00\x00\x01\x00\x01\x00\x00\x02\x02\x44\x01\x00;",
                         35);
    QFile f(dir + "/p.gif");
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(gif);
    f.close();
    TSImage i(surface.get(), "Image2");
    i.setBounds(0, 0, 1, 1);
    ASSERT_NO_THROW(i.loadFromFile(dir + "/p.gif"));
    EXPECT_EQ(px(picture(), 0, 0), Red);
}

TEST_F(ImageRender, LoadErrorsKeepThePicture) {
    auto* i = makeImage(save(samplePicture(), "p.png"));
    QFile bad(dir + "/bad.png");
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    bad.write("not a picture");
    bad.close();
    const QString xpm = save(samplePicture(), "p.xpm");
    for (const QString& path : {dir + "/missing.png", dir + "/bad.png", xpm}) {
        try {
            i->loadFromFile(path);
            ADD_FAILURE() << "loaded " << path.toStdString();
        } catch (const std::runtime_error& e) {
            EXPECT_STRNE(e.what(), "") << path.toStdString();
        }
        EXPECT_EQ(i->picture().size(), QSize(4, 2));
    }
}

TEST_F(ImageRender, ReloadTime) {
    TSImage i(surface.get(), "Image1");
    EXPECT_EQ(i.SetReloadTime(2000), 2000);
    EXPECT_TRUE(i.ReloadTimer->enabled());
    EXPECT_EQ(i.GetReloadTime(), 2000);
    i.SetReloadTime(-5);
    EXPECT_FALSE(i.ReloadTimer->enabled());
    EXPECT_EQ(i.GetReloadTime(), 0);
    EXPECT_EQ(i.ReloadTimer->interval(), 2000);
    i.SetReloadTime(0);
    EXPECT_EQ(i.GetReloadTime(), 0);
}

TEST_F(ImageRender, ReloadTickLoadsTheRewrittenFileAndIgnoresErrors) {
    // A Unicode path name is kept as it is.
    const QString path = save(samplePicture(), QString::fromUtf8("Bild äöü 日本.png"));
    auto* i = makeImage(path);
    i->FileName = path;
    QImage blue(3, 3, QImage::Format_RGB32);
    blue.fill(Blue);
    ASSERT_TRUE(blue.save(path));
    i->ReloadTimerTimer(i->ReloadTimer);
    EXPECT_EQ(i->picture().size(), QSize(3, 3));

    // A broken file is ignored; a missing one does nothing.
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("garbage");
    f.close();
    EXPECT_NO_THROW(i->ReloadTimerTimer(i->ReloadTimer));
    EXPECT_EQ(i->picture().size(), QSize(3, 3));
    i->FileName = dir + "/missing.png";
    EXPECT_NO_THROW(i->ReloadTimerTimer(i->ReloadTimer));
    EXPECT_EQ(i->picture().size(), QSize(3, 3));
}

TEST_F(ImageRender, ReloadTimerReloadsWhileRunning) {
    const QString path = save(samplePicture(), "r.png");
    auto* i = makeImage(path);
    i->FileName = path;
    i->SetReloadTime(20);
    QImage blue(3, 3, QImage::Format_RGB32);
    blue.fill(Blue);
    ASSERT_TRUE(blue.save(path));
    EXPECT_TRUE(QTest::qWaitFor([&] { return i->picture().size() == QSize(3, 3); }, 3000));
    const QImage img = picture();
    EXPECT_EQ(extentOfOther(img, Grey), QRect(10, 10, 3, 3));
}

} // namespace
} // namespace vistrel::display::test
