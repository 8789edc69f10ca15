/*
 * Paints small toolbar and table pictures in code and packs each one into a QIcon. The shapes are
 * laid out on a 32 by 32 grid that the painter scales to the wanted pixel size, so one set of
 * coordinates serves all sizes. PictureIcon draws the picture once per size and derives the grey
 * disabled variant from the finished coloured pixels. Nothing is cached: a further call paints
 * everything again.
 */
#include "ui/icons.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace {

// The slanted edge from (20, 3) to (26, 9) and the two lines drawn last make the folded corner.
// The painter keeps the grey pen and white brush afterwards, so callers set their own before
// drawing more.
void drawPage(QPainter& p)
{
    QPainterPath page;
    page.moveTo(6, 3);
    page.lineTo(20, 3);
    page.lineTo(26, 9);
    page.lineTo(26, 29);
    page.lineTo(6, 29);
    page.closeSubpath();
    p.setPen(QPen(QColor(90, 90, 90), 1.5));
    p.setBrush(Qt::white);
    p.drawPath(page);
    p.drawLine(QPointF(20, 3), QPointF(20, 9));
    p.drawLine(QPointF(20, 9), QPointF(26, 9));
}

void drawLines(QPainter& p)
{
    p.setPen(QPen(QColor(60, 110, 200), 2));
    for (int y = 13; y <= 25; y += 4)
        p.drawLine(10, y, 22, y);
}

QPixmap draw(Picture picture, int size)
{
    QPixmap pixmap(size, size);
    // A new pixmap holds undefined pixels, so it is cleared first; what no shape covers then stays
    // transparent.
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    // Pen widths scale too: at size 16 the factor is 0.5 and a 1.5 wide pen comes out 0.75 pixels
    // wide.
    p.scale(size / 32.0, size / 32.0);
    switch (picture) {
    case Picture::CreateList:
        drawPage(p);
        drawLines(p);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(40, 160, 40));
        p.drawEllipse(QRectF(15, 17, 14, 14));
        p.setPen(QPen(Qt::white, 2.5));
        p.drawLine(22, 20, 22, 28);
        p.drawLine(18, 24, 26, 24);
        break;
    case Picture::SaveCopy:
        p.setPen(QPen(QColor(30, 60, 120), 1.5));
        p.setBrush(QColor(70, 110, 190));
        p.drawRoundedRect(QRectF(4, 4, 24, 24), 2, 2);
        p.setBrush(Qt::white);
        p.drawRect(QRectF(9, 5, 14, 9));
        p.setBrush(QColor(200, 200, 200));
        p.drawRect(QRectF(9, 19, 14, 9));
        break;
    case Picture::OpenList:
        p.setPen(QPen(QColor(150, 110, 30), 1.5));
        p.setBrush(QColor(240, 200, 90));
        p.drawRect(QRectF(3, 8, 24, 19));
        p.setBrush(QColor(250, 220, 120));
        p.drawPolygon(QPolygonF({QPointF(6, 14), QPointF(30, 14), QPointF(27, 27), QPointF(3, 27)}));
        break;
    case Picture::DeleteItem:
        p.setPen(QPen(QColor(210, 30, 30), 5.5, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(8, 8, 24, 24);
        p.drawLine(24, 8, 8, 24);
        break;
    case Picture::RenameItem:
        drawPage(p);
        drawLines(p);
        p.setPen(QPen(QColor(120, 60, 10), 1.5));
        p.setBrush(QColor(245, 150, 30));
        p.drawPolygon(
            QPolygonF({QPointF(10, 24), QPointF(24, 10), QPointF(29, 15), QPointF(15, 29), QPointF(8, 31)}));
        break;
    case Picture::Search:
        p.setPen(QPen(QColor(40, 80, 170), 3));
        p.setBrush(QColor(150, 200, 250));
        p.drawEllipse(QRectF(4, 4, 17, 17));
        p.setPen(QPen(QColor(130, 80, 30), 5, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(20, 20, 27, 27);
        break;
    case Picture::Refresh: {
        p.setPen(QPen(QColor(30, 150, 50), 4.5, Qt::SolidLine, Qt::RoundCap));
        p.setBrush(Qt::NoBrush);
        // Qt counts arc angles in sixteenths of a degree, counter-clockwise from three o'clock.
        // This arc starts at the top and runs 270 degrees by the left and the bottom, leaving the
        // upper right quarter open beside the arrow head.
        p.drawArc(QRectF(6, 6, 20, 20), 90 * 16, 270 * 16);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(30, 150, 50));
        p.drawPolygon(QPolygonF({QPointF(13, 0), QPointF(23, 6), QPointF(13, 12)}));
        break;
    }
    case Picture::AudioFile:
        p.setPen(QPen(QColor(40, 40, 110), 2.5));
        p.drawLine(QPointF(13, 23), QPointF(13, 6));
        p.drawLine(QPointF(25, 20), QPointF(25, 4));
        p.setPen(QPen(QColor(40, 40, 110), 4));
        p.drawLine(QPointF(13, 6), QPointF(25, 4));
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(40, 40, 110));
        p.drawEllipse(QRectF(6, 20, 8, 7));
        p.drawEllipse(QRectF(18, 17, 8, 7));
        break;
    case Picture::Disks: // two drives stacked, the lower one with its used room
        for (const int top : {4, 17}) {
            p.setPen(QPen(QColor(120, 60, 10), 1.5));
            p.setBrush(top == 4 ? QColor(240, 160, 40) : QColor(230, 120, 30));
            p.drawRoundedRect(QRectF(3, top, 26, 11), 2, 2);
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(40, 160, 40));
            p.drawEllipse(QRectF(23, top + 4, 3, 3));
        }
        // The pen is still off from the loop, so the bar has no outline; its y range of 20 to 25
        // lies inside the lower drive's 17 to 28.
        p.setBrush(QColor(50, 90, 200));
        p.drawRect(QRectF(6, 20, 14, 5));
        break;
    }
    return pixmap;
}

// The disabled look: grey, paler, and faint, plainly apart from the coloured picture.
QPixmap disabledLook(const QPixmap& normal)
{
    // ARGB32 keeps colour and alpha independent, so the loop can change each by itself, and stores
    // one QRgb per pixel, which the cast of the scan line relies on.
    QImage image = normal.toImage().convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = line[x];
            // Black becomes 110 and white 110 + 127 = 237, so contrast is halved and nothing stays
            // dark.
            const int grey = 110 + qGray(pixel) / 2;
            // An opaque pixel drops to alpha 102, while a transparent one stays at 0 and the
            // background remains clear.
            line[x] = qRgba(grey, grey, grey, qAlpha(pixel) * 2 / 5);
        }
    }
    return QPixmap::fromImage(image);
}

} // namespace

QIcon PictureIcon(Picture picture)
{
    QIcon icon;
    for (int size : {16, 22, 24, 32, 48}) {
        const QPixmap normal = draw(picture, size);
        icon.addPixmap(normal, QIcon::Normal);
        icon.addPixmap(normal, QIcon::Active);
        icon.addPixmap(normal, QIcon::Selected);
        icon.addPixmap(disabledLook(normal), QIcon::Disabled);
    }
    return icon;
}
