#pragma once

#include <QImage>
#include <QWidget>

namespace vorna {

// A chosen picture filling its box (covering, corners of radius 13) inside a 3 px border in
// the accent colour with corner radius 16.
class DocumentPictureBox final : public QWidget
{
    Q_OBJECT

public:
    explicit DocumentPictureBox(QWidget *parent = nullptr);

    void setPicture(QImage picture);
    const QImage &picture() const { return m_picture; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QImage m_picture;
};

}  // namespace vorna
