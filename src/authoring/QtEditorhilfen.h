#pragma once
// Small pieces both question editors use: colour buttons that show their
// colour, the document's colour values (0x00BBGGRR) as Qt colours, and the
// discard question of closing without "OK".

#include "document/DokumentModell.h"
#include "platform/Meldungen.h"

#include <QColor>
#include <QIcon>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>

namespace kalumo {

inline QRgb FarbwertAlsRgb(Farbwert w)
{
    const quint32 v = quint32(w);
    return qRgb(int(v & 0xFF), int((v >> 8) & 0xFF), int((v >> 16) & 0xFF));
}

inline Farbwert RgbAlsFarbwert(QRgb rgb)
{
    return Farbwert(quint32(qRed(rgb)) | (quint32(qGreen(rgb)) << 8) | (quint32(qBlue(rgb)) << 16));
}

// The colour as a small framed square on the button.
inline void FarbknopfFaerben(QPushButton *knopf, Farbwert farbe)
{
    const QSize feld(28, 14);
    QImage b(feld, QImage::Format_ARGB32);
    b.fill(QColor::fromRgb(FarbwertAlsRgb(farbe)));
    {
        QPainter p(&b);
        p.setPen(Qt::darkGray);
        p.drawRect(0, 0, b.width() - 1, b.height() - 1);
    }
    knopf->setIcon(QIcon(QPixmap::fromImage(b)));
    knopf->setIconSize(feld);
}

// Closing an editor without "OK": Yes discards.
inline bool VerwerfenBestaetigt(Meldungen &m)
{
    return m.Frage(QStringLiteral("Alle Änderungen werden verworfen. Möchten Sie tatsächlich verwerfen?"))
           == Antwort::Ja;
}

} // namespace kalumo
