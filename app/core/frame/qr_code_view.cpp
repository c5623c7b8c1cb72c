/*
 * Encodes the text once, in the constructor, into a square grid of dark and light modules, then
 * paints that grid scaled to the current side. A later setSide() changes only the scale. The grid
 * is stored row by row, and its size of 0 stands for a failed encoding throughout.
 */
#include "qr_code_view.h"

#include <qrencode.h>

#include <QPainter>

#include <memory>

namespace vorna {

namespace {

constexpr int kQrPadding = QrCodeView::kPadding;
constexpr int kQrQuietZone = 10;

}  // namespace

QrCodeView::QrCodeView(const QString &text, int side, QWidget *parent)
    : QWidget(parent)
    , m_side(side)
{
    const QByteArray utf8 = text.toUtf8();
    // Version 0 picks the smallest version that holds the text; 8-bit mode keeps it exact.
    const std::unique_ptr<QRcode, void (*)(QRcode *)> code(
        QRcode_encodeData(int(utf8.size()), reinterpret_cast<const unsigned char *>(utf8.data()), 0,
                          QR_ECLEVEL_L),
        QRcode_free);
    // libqrencode returns null for an empty text or one too long for the largest version; the
    // widget then keeps 0 modules and paints just the white box.
    if (code) {
        m_modules = code->width;
        m_dark.resize(std::size_t(m_modules) * std::size_t(m_modules));
        // Only the lowest bit of each byte tells dark from light; the others describe the module's
        // role in the code.
        for (std::size_t i = 0; i < m_dark.size(); ++i)
            m_dark[i] = (code->data[i] & 1) != 0;
    }
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setAccessibleName(text);
}

void QrCodeView::setSide(int side)
{
    if (side == m_side)
        return;
    m_side = side;
    updateGeometry();
    update();
}

bool QrCodeView::isDark(int row, int column) const
{
    // Positions outside the grid count as light, which also covers the empty grid.
    if (row < 0 || column < 0 || row >= m_modules || column >= m_modules)
        return false;
    return m_dark[std::size_t(row) * std::size_t(m_modules) + std::size_t(column)];
}

QSize QrCodeView::sizeHint() const
{
    return {m_side + 2 * kQrPadding, m_side + 2 * kQrPadding};
}

void QrCodeView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    if (m_modules == 0)
        return;
    // A side of 220 leaves 220 - 2 × 10 = 200; a code of 25 modules then has modules of 8 px, and
    // its first one starts at 16 + 10 = 26.
    const qreal inner = m_side - 2.0 * kQrQuietZone;
    const qreal module = inner / m_modules;
    const QPointF origin(kQrPadding + kQrQuietZone, kQrPadding + kQrQuietZone);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::black);
    // Whole runs of a row at once: no hairline gaps between neighbouring modules.
    for (int row = 0; row < m_modules; ++row) {
        int column = 0;
        while (column < m_modules) {
            if (!isDark(row, column)) {
                ++column;
                continue;
            }
            const int start = column;
            while (column < m_modules && isDark(row, column))
                ++column;
            // The top edge of a corner finder pattern, seven dark modules, becomes one rectangle 7
            // modules wide.
            painter.drawRect(QRectF(origin.x() + start * module, origin.y() + row * module,
                                    (column - start) * module, module));
        }
    }
}

}  // namespace vorna
