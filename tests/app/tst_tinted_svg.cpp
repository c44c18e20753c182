// The one-colour SVG drawing behind the interface's icons: the colour goes
// wherever the drawing covers, as much as it covers, and nowhere else,
// whatever colours the file itself uses; the drawing fills the size asked.

#include "theme/TintedSvg.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

class TestTintedSvg : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir fixture;
    QString drawing;

private Q_SLOTS:
    // A 10×10 drawing: the left half solid black, the top right quarter a
    // red at half opacity, the bottom right quarter empty.
    void initTestCase()
    {
        QVERIFY(fixture.isValid());
        drawing = fixture.filePath(u"halves.svg"_s);
        QFile file(drawing);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"10\" height=\"10\" "
                   "viewBox=\"0 0 10 10\">"
                   "<rect x=\"0\" y=\"0\" width=\"5\" height=\"10\" fill=\"#000\"/>"
                   "<rect x=\"5\" y=\"0\" width=\"5\" height=\"5\" fill=\"#f00\" "
                   "fill-opacity=\"0.5\"/></svg>");
    }

    void tint_data()
    {
        QTest::addColumn<QColor>("color");
        QTest::newRow("the dark theme's light text") << QColor(0xe6, 0xe1, 0xe5);
        QTest::newRow("the light theme's primary") << QColor(0x65, 0x1f, 0xff);
    }

    void tint()
    {
        QFETCH(QColor, color);
        // At twice the file's size, as on a screen with two pixels a point.
        const QImage image = TintedSvg::tint(TintedSvg::render(drawing, QSize(20, 20)), color)
                                 .convertToFormat(QImage::Format_ARGB32);
        QCOMPARE(image.size(), QSize(20, 20));

        const QColor solid = image.pixelColor(2, 15);
        QCOMPARE(solid.rgb(), color.rgb());
        QCOMPARE(solid.alpha(), 255);

        const QColor half = image.pixelColor(15, 2);
        QVERIFY2(qAbs(half.alpha() - 128) <= 1, qPrintable(QString::number(half.alpha())));
        QVERIFY(qAbs(half.red() - color.red()) <= 2);
        QVERIFY(qAbs(half.green() - color.green()) <= 2);
        QVERIFY(qAbs(half.blue() - color.blue()) <= 2);

        QCOMPARE(image.pixelColor(15, 15).alpha(), 0);
    }

    void whatCannotBeDrawnIsNothing_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<bool>("complains"); // QtSvg says why it could not read the file
        QTest::newRow("missing file") << u"missing.svg"_s << QSize(24, 24) << true;
        QTest::newRow("not an SVG") << u"not.svg"_s << QSize(24, 24) << true;
        QTest::newRow("no size yet") << u"halves.svg"_s << QSize(0, 24) << false;
    }

    void whatCannotBeDrawnIsNothing()
    {
        QFETCH(QString, file);
        QFETCH(QSize, size);
        QFETCH(bool, complains);
        QFile notSvg(fixture.filePath(u"not.svg"_s));
        QVERIFY(notSvg.open(QIODevice::WriteOnly));
        notSvg.write("{}");
        notSvg.close();
        if (complains)
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression(u".*"_s));
        QVERIFY(TintedSvg::render(fixture.filePath(file), size).isNull());
    }
};

QTEST_MAIN(TestTintedSvg)
#include "tst_tinted_svg.moc"
