#include "vorna_grouped_section.h"

#include "core/widget/kit/kit_text.h"

#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace vorna {

namespace {

constexpr qreal kSectionRadius = 12;
constexpr int kSectionCaptionGap = 8;
// Room around the card for its shadow (1 px down, blur 3).
constexpr int kSectionShadowSide = 3;
constexpr int kSectionShadowBottom = 4;
constexpr QRgb kSectionShadow = 0x12101828;

// The rounded card: its shadow and surface. The rows round their own highlight at its ends.
class SectionCard final : public QWidget
{
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QRectF card = QRectF(rect());
        // A blur of 3 drawn as widening, fading outlines of the shape moved 1 px down.
        const QColor shadow = QColor::fromRgba(kSectionShadow);
        for (int spread = 3; spread >= 1; --spread) {
            QColor ring = shadow;
            ring.setAlphaF(shadow.alphaF() * (4 - spread) / 3.0f);
            QPainterPath path;
            path.addRoundedRect(card.translated(0, 1).adjusted(-spread / 2.0, -spread / 2.0,
                                                               spread / 2.0, spread / 2.0),
                                kSectionRadius + spread / 2.0, kSectionRadius + spread / 2.0);
            painter.fillPath(path, ring);
        }
        QPainterPath shape;
        shape.addRoundedRect(card, kSectionRadius, kSectionRadius);
        painter.fillPath(shape, VornaTheme::of(this).surface);
    }
};

}  // namespace

VornaGroupedSection::VornaGroupedSection(Args args, QWidget *parent)
    : KitWidget(parent)
    , m_tiles(std::move(args.tiles))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(kSectionShadowSide, 0, kSectionShadowSide, kSectionShadowBottom);
    layout->setSpacing(0);
    m_caption = new KitText({.text = args.title.toUpper(),
                             .style =
                                 [](const VornaTheme &t) {
                                     TextStyle style = xsSemibold(t.textMuted);
                                     style.size = 11;
                                     style.height = 16.0 / 11.0;
                                     return style;
                                 },
                             .letterSpacing = 0.7},
                            this);
    layout->addWidget(m_caption);
    layout->addSpacing(kSectionCaptionGap);
    m_card = new SectionCard(this);
    auto *cardLayout = new QVBoxLayout(m_card);
    cardLayout->setContentsMargins(0, 0, 0, 0);
    cardLayout->setSpacing(0);
    for (QWidget *tile : std::as_const(m_tiles))
        cardLayout->addWidget(tile);
    layout->addWidget(m_card);
    layout->addStretch(1);  // more height than the rows need stays below the card
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
}

QString VornaGroupedSection::caption() const
{
    return m_caption->text();
}

}  // namespace vorna
