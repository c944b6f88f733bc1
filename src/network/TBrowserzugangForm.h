#pragma once
// "Teilnahme im Browser": what the teacher shows the class (on the board)
// so that pupils join from tablets, Chromebooks and phones: the address to
// type, its QR code and the join code, all large enough to read and scan
// from the back of the room. The QR code grows with the window, in whole
// pixels per module and with its quiet zone. The logic is Browserzugang.h.

#include "network/Browserzugang.h"

#include <QDialog>

class QLabel;

namespace kalumo {

// The QR code, drawn crisp: every module the same whole number of pixels,
// centred, the quiet zone light.
class TQrAnzeige : public QWidget
{
public:
    explicit TQrAnzeige(QWidget *parent = nullptr);
    void MatrixSetzen(QrMatrix m);
    const QrMatrix &Matrix() const { return m_matrix; }
    // Pixels per module at the current size.
    int ModulPixel() const;

protected:
    void paintEvent(QPaintEvent *) override;

private:
    QrMatrix m_matrix;
};

class TBrowserzugangForm : public QDialog
{
    Q_OBJECT
public:
    explicit TBrowserzugangForm(QWidget *parent = nullptr);

    // link: BrowserLink(…); code: the join code.
    void Setzen(const QString &link, const QString &code);

    QLabel *AdresseFeld() const { return m_adresse; }
    QLabel *CodeFeld() const { return m_code; }
    TQrAnzeige *QrFeld() const { return m_qr; }

private:
    QLabel *m_adresse;
    QLabel *m_code;
    TQrAnzeige *m_qr;
};

} // namespace kalumo
