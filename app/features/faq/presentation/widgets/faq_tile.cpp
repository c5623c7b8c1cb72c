/*
 * Builds a collapsible question-and-answer card. The card stacks a pressable header over the
 * answer text, and no separate expanded flag is kept: the answer's own hidden state is the single
 * source, read by isExpanded() and by the header's accessibility callback. A press on the header
 * calls setExpanded() with the opposite state, which updates the answer, then the chevron, then
 * announces the change.
 */
#include "faq_tile.h"

#include "core/frame/kit_glyph.h"
#include "core/frame/vorna_card.h"
#include "core/text/cus_text_style.h"
#include "core/text/text_look.h"
#include "core/theme/kit_metrics.h"
#include "core/widget/kit/kit_text.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

namespace vorna {

namespace {

constexpr int kFaqTileChevron = 22;

// The question's row: announced as an expandable button.
class FaqTileHeader final : public KitPressable
{
public:
    // expanded is a callback rather than a value, so the header holds no copy of the state that
    // could fall out of step with the tile.
    FaqTileHeader(std::function<void()> onTap, std::function<bool()> expanded)
        : KitPressable(std::move(onTap))
        , m_expanded(std::move(expanded))
    {}

    std::optional<bool> accessibleExpanded() const override { return m_expanded(); }
    void expandedChanged() { announceExpandedChange(); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        paintFocusRing(painter, rect(), VornaCard::radius);
    }

private:
    std::function<bool()> m_expanded;
};

}  // namespace

// Both header callbacks reach m_answer, which is initialised after m_header, so they must not run
// before construction has finished.
FaqTile::FaqTile(QString question, QString answer, QWidget *parent)
    : QWidget(parent)
    , m_header(new FaqTileHeader([this] { setExpanded(!isExpanded()); },
                                 [this] { return isExpanded(); }))
    , m_chevron(new KitGlyph(VornaIcon{QStringLiteral("expand_more")}, kFaqTileChevron,
                             ColorRole::textSecondary))
    , m_answer(new KitText({.text = answer,
                            .style = TextLook{TextStyleName::smRegular, ColorRole::textSecondary}}))
{
    auto *title = new KitText(
        {.text = question, .style = TextLook{TextStyleName::mdSemibold, ColorRole::textPrimary}});
    // The title and chevron let mouse events through, so a press on either lands on the header
    // beneath.
    title->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_chevron->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_header->setAccessibleName(question);
    auto *row = new QHBoxLayout(m_header);
    row->setContentsMargins(Spacing::s16, Spacing::s12, Spacing::s12, Spacing::s12);
    row->setSpacing(Spacing::s8);
    row->addWidget(title, 1);
    row->addWidget(m_chevron, 0, Qt::AlignTop);

    m_answer->setContentsMargins(Spacing::s16, 0, Spacing::s16, Spacing::s12);
    // An explicit hide keeps Qt from showing the answer together with its parents, so the tile
    // starts collapsed.
    m_answer->hide();

    auto *card = new VornaCard;
    card->addWidget(m_header);
    card->addWidget(m_answer);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(card);
}

bool FaqTile::isExpanded() const
{
    // isHidden() reads only the answer's own flag; isVisible() would also be false while the tile
    // or its window is not shown.
    return !m_answer->isHidden();
}

void FaqTile::setExpanded(bool expanded)
{
    // Must come before expandedChanged(), since the header answers accessibility queries from this
    // visibility.
    m_answer->setVisible(expanded);
    m_chevron->setIcon(VornaIcon{expanded ? QStringLiteral("expand_less")
                                          : QStringLiteral("expand_more")});
    // The cast holds because the constructor creates m_header as a FaqTileHeader.
    static_cast<FaqTileHeader *>(m_header)->expandedChanged();
}

}  // namespace vorna
