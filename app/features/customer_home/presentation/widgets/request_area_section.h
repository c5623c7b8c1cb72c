#pragma once

#include "core/widget/kit/kit_widget.h"
#include "core/widget/kit/vorna_icon.h"

class QVBoxLayout;

namespace vorna {

class KitText;

// One block of the area request: a bordered box with an icon tile, a bold title and a body
// that turns accent and semibold when the block is marked; more rows go under the body.
class RequestAreaSection final : public KitWidget
{
    Q_OBJECT

public:
    RequestAreaSection(VornaIcon icon, bool chevron, QWidget *parent = nullptr);

    void setTexts(const QString &title, const QString &body);
    void setMarked(bool marked);
    bool isMarked() const { return m_marked; }
    QString title() const;
    QString body() const;
    // Where the rows under the body go.
    QVBoxLayout *extra() const { return m_extra; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void restyle();

    bool m_marked = false;
    KitText *m_title;
    KitText *m_body;
    QVBoxLayout *m_extra;
};

}  // namespace vorna
