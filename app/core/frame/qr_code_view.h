#pragma once

#include <QWidget>

#include <vector>

namespace vorna {

// A QR code of a text exactly as given (error correction L, the smallest version that fits):
// square black modules on a white box with 16 px of padding round a side of the given
// length, of which a 10 px quiet zone lies inside. Black on white whatever the theme, so
// that any scanner reads it.
class QrCodeView final : public QWidget
{
    Q_OBJECT

public:
    // The white box's padding on every side, outside the given side.
    static constexpr int kPadding = 16;

    QrCodeView(const QString &text, int side, QWidget *parent = nullptr);

    void setSide(int side);
    int side() const { return m_side; }
    // Modules per row; 0 when the text could not be encoded.
    int modules() const { return m_modules; }
    bool isDark(int row, int column) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int m_side;
    int m_modules = 0;
    std::vector<bool> m_dark;
};

}  // namespace vorna
