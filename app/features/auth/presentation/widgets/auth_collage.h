#pragma once

#include <QImage>
#include <QWidget>

#include <array>

namespace vorna {

// The decorative collage of the sign-in methods page: the four pictures of the asset
// bundle ("asset/img/auth_1.jpg" to "auth_4.jpg") in two rows of two with 3-pixel gaps, at
// half opacity and cropped to fill, under a gradient that darkens towards the content
// (edge: the side the content is on). A missing picture leaves its cell in a tint of the
// theme. Hidden from accessibility services.
class AuthCollage final : public QWidget
{
    Q_OBJECT

public:
    explicit AuthCollage(QWidget *parent = nullptr);

    void setContentEdge(Qt::Edge edge);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    std::array<QImage, 4> m_pictures;
    Qt::Edge m_edge = Qt::BottomEdge;
};

}  // namespace vorna
