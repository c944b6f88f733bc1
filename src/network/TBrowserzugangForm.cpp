/*
 * Builds the non-modal board window that pupils read from: a hint, the address, a QR code that
 * fills the free space, and the join code in very large letters. Setzen fills all three from one
 * link and code, and TQrAnzeige redraws the code at whole pixels per module whenever it is resized
 * or gets a new matrix.
 */
#include "network/TBrowserzugangForm.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace kalumo {

namespace {
constexpr int kQrMindestPixel = 360;   // the code's least side on screen
} // namespace

TQrAnzeige::TQrAnzeige(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("QrCode"));
    // The fixed least size keeps the code scannable; the expanding policy lets it take the
    // window's extra room.
    setMinimumSize(kQrMindestPixel, kQrMindestPixel);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    setAccessibleName(QStringLiteral("QR-Code der Adresse"));
}

void TQrAnzeige::MatrixSetzen(QrMatrix m)
{
    m_matrix = std::move(m);
    // Schedules a repaint with the new matrix.
    update();
}

int TQrAnzeige::ModulPixel() const
{
    // The quiet zone counts on both sides; with a matrix 25 wide and a quiet zone of 4 there are
    // 33 modules.
    const int module = m_matrix.Breite + 2 * kQrRuhezone;
    // Integer division keeps modules whole: a 400×360 widget gives 360 / 33 = 10 pixels, and a
    // tiny widget still gets 1; an empty matrix gives 0.
    return m_matrix.Breite > 0 ? std::max(1, std::min(width(), height()) / module) : 0;
}

void TQrAnzeige::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    const int modul = ModulPixel();
    // Zero means no matrix yet, so nothing is drawn.
    if (modul <= 0)
        return;
    const QImage bild = QrBild(m_matrix, modul);
    // The pixels left over after whole modules are split evenly on both sides.
    p.drawImage((width() - bild.width()) / 2, (height() - bild.height()) / 2, bild);
}

TBrowserzugangForm::TBrowserzugangForm(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("BrowserzugangForm"));
    setWindowTitle(QStringLiteral("Teilnahme im Browser"));
    // Non-modal, so the teacher can keep working in the control window while the board shows this.
    setModal(false);

    auto *hinweis = new QLabel(QStringLiteral("Tablets, Chromebooks und Smartphones: im Browser diese Adresse "
                                              "eingeben oder den QR-Code scannen."),
                               this);
    hinweis->setWordWrap(true);
    QFont gross = font();
    // Sizes are scaled from the dialog's own font, so they follow the system's font size.
    gross.setPointSizeF(gross.pointSizeF() * 1.4);
    hinweis->setFont(gross);

    m_adresse = new QLabel(this);
    m_adresse->setObjectName(QStringLiteral("AdresseFeld"));
    m_adresse->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_adresse->setAlignment(Qt::AlignCenter);
    QFont adresse = font();
    adresse.setPointSizeF(adresse.pointSizeF() * 2.4);
    adresse.setBold(true);
    m_adresse->setFont(adresse);

    m_qr = new TQrAnzeige(this);

    auto *codeTitel = new QLabel(QStringLiteral("Beitrittscode:"), this);
    codeTitel->setFont(gross);
    codeTitel->setAlignment(Qt::AlignCenter);
    m_code = new QLabel(this);
    m_code->setObjectName(QStringLiteral("CodeFeld"));
    m_code->setAlignment(Qt::AlignCenter);
    m_code->setTextInteractionFlags(Qt::TextSelectableByMouse);
    QFont code(QStringLiteral("DejaVu Sans Mono"));
    code.setStyleHint(QFont::Monospace);
    code.setPointSizeF(font().pointSizeF() * 6);
    code.setBold(true);
    code.setLetterSpacing(QFont::PercentageSpacing, 115);
    m_code->setFont(code);
    // Ties the title label to the code field it names.
    codeTitel->setBuddy(m_code);

    auto *schliessen = new QPushButton(QStringLiteral("Schließen"), this);
    // Closing only hides; the dialog keeps its content and can be shown again.
    connect(schliessen, &QPushButton::clicked, this, &QDialog::hide);

    auto *spalte = new QVBoxLayout(this);
    spalte->addWidget(hinweis);
    spalte->addWidget(m_adresse);
    spalte->addWidget(m_qr, 1);
    spalte->addWidget(codeTitel);
    spalte->addWidget(m_code);
    auto *knoepfe = new QHBoxLayout;
    knoepfe->addStretch(1);
    knoepfe->addWidget(schliessen);
    spalte->addLayout(knoepfe);
    resize(720, 900);
}

void TBrowserzugangForm::Setzen(const QString &link, const QString &code)
{
    m_adresse->setText(link);
    m_code->setText(code);
    // The QR code encodes the link's UTF-8 bytes, the same text the address field shows.
    m_qr->MatrixSetzen(QrErzeugen(link.toUtf8()));
    m_qr->setToolTip(link);
}

} // namespace kalumo
