/*
 * Lays out a card with a key glyph beside two single-line texts, the label above the value. The
 * value appears exactly as passed in, so a caller with a secret has to mask it first.
 */
#include "credential_tile.h"

#include "core/frame/kit_glyph.h"
#include "core/text/text_look.h"
#include "core/theme/kit_metrics.h"
#include "core/widget/kit/kit_text.h"

#include <QVBoxLayout>

namespace vorna {

namespace {

constexpr int kCredentialTilePadding = 12;
constexpr int kCredentialGlyphSize = 22;

}  // namespace

CredentialTile::CredentialTile(QString label, QString shownValue, QWidget *parent)
    : QWidget(parent)
    , m_card(new VornaCard(VornaCard::Direction::row, kCredentialTilePadding))
    , m_value(new KitText({.text = std::move(shownValue),
                           .style = TextLook{TextStyleName::xsRegular, ColorRole::textSecondary},
                           .maxLines = 1}))
{
    auto *cardHolder = new QVBoxLayout(this);
    cardHolder->setContentsMargins(0, 0, 0, 0);
    // The card was created without a parent; adding it to this widget's layout makes the tile its
    // parent, and so its owner.
    cardHolder->addWidget(m_card);
    m_card->boxLayout()->setSpacing(Spacing::s12);
    m_card->addWidget(new KitGlyph(VornaIcon{QStringLiteral("key")}, kCredentialGlyphSize,
                           ColorRole::primaryOnSurface));
    auto *texts = new QWidget;
    auto *column = new QVBoxLayout(texts);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(Spacing::s4);
    auto *title = new KitText({.text = std::move(label),
                               .style = TextLook{TextStyleName::smSemibold, ColorRole::textPrimary},
                               .maxLines = 1});
    // With an ignored horizontal policy the text's preferred width doesn't count, so a long label
    // can't force the tile wider than its list. The value below gets the same treatment, as it can
    // be just as long.
    title->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    m_value->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    column->addWidget(title);
    column->addWidget(m_value);
    m_card->addWidget(texts, 1);
}

}  // namespace vorna
