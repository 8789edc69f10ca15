#include "ui/icons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace {

const char* themeName(Picture picture)
{
    switch (picture) {
    case Picture::CreateList:
        return "document-new";
    case Picture::SaveCopy:
        return "document-save-as";
    case Picture::OpenList:
        return "document-open";
    case Picture::DeleteItem:
        return "edit-delete";
    case Picture::RenameItem:
        return "accessories-text-editor";
    case Picture::Search:
        return "edit-find";
    case Picture::Refresh:
        return "view-refresh";
    case Picture::AudioFile:
        return "audio-x-generic";
    }
    return "";
}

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
    p.setPen(QPen(QColor(120, 120, 120), 1.5));
    for (int y = 13; y <= 25; y += 4)
        p.drawLine(10, y, 22, y);
}

QPixmap draw(Picture picture, int size)
{
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(size / 32.0, size / 32.0);
    switch (picture) {
    case Picture::CreateList:
        drawPage(p);
        drawLines(p);
        p.setPen(QPen(QColor(40, 140, 40), 3));
        p.drawLine(22, 20, 22, 30);
        p.drawLine(17, 25, 27, 25);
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
        p.setPen(QPen(QColor(190, 30, 30), 4, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(8, 8, 24, 24);
        p.drawLine(24, 8, 8, 24);
        break;
    case Picture::RenameItem:
        drawPage(p);
        p.setPen(QPen(QColor(60, 60, 60), 1.5));
        p.setBrush(QColor(240, 190, 60));
        p.drawPolygon(
            QPolygonF({QPointF(11, 25), QPointF(25, 11), QPointF(28, 14), QPointF(14, 28), QPointF(10, 29)}));
        break;
    case Picture::Search:
        p.setPen(QPen(QColor(60, 60, 60), 3));
        p.setBrush(QColor(200, 225, 250));
        p.drawEllipse(QRectF(5, 5, 15, 15));
        p.setPen(QPen(QColor(60, 60, 60), 4, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(19, 19, 27, 27);
        break;
    case Picture::Refresh: {
        p.setPen(QPen(QColor(40, 120, 40), 3.5, Qt::SolidLine, Qt::RoundCap));
        p.setBrush(Qt::NoBrush);
        p.drawArc(QRectF(6, 6, 20, 20), 90 * 16, 270 * 16);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(40, 120, 40));
        p.drawPolygon(QPolygonF({QPointF(14, 1), QPointF(22, 6), QPointF(14, 11)}));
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
    }
    return pixmap;
}

} // namespace

QIcon DrawnIcon(Picture picture)
{
    QIcon icon;
    for (int size : {16, 22, 24, 32, 48})
        icon.addPixmap(draw(picture, size));
    return icon;
}

QIcon PictureIcon(Picture picture)
{
    const QIcon themed = QIcon::fromTheme(QString::fromLatin1(themeName(picture)));
    if (!themed.isNull() && !themed.availableSizes().isEmpty())
        return themed;
    return DrawnIcon(picture);
}
