#pragma once

#include <QImage>
#include <QWidget>

namespace vorna {

// The stored signature, fitted and centred in a white box with the theme's border.
class StoredSignatureView final : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kHeight = 200;

    explicit StoredSignatureView(QWidget *parent = nullptr);

    // A PNG; what does not decode shows the empty box.
    void setPng(const QByteArray &png);
    bool hasImage() const { return !m_image.isNull(); }

    QSize sizeHint() const override { return {400, kHeight}; }
    QSize minimumSizeHint() const override { return {120, kHeight}; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QImage m_image;
};

}  // namespace vorna
