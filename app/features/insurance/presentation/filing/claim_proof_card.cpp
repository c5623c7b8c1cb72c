/*
 * Builds the card for one kind of proof document: its name, why it is needed, a tip, a line for
 * each file already added and a button to add another. The card keeps no documents itself. Presses
 * go out through the onAdd and onRemove callbacks, and nothing here adds or drops a line
 * afterwards, so a change in the files needs a new card. Texts are passed as functions of the
 * widget, which lets them be worked out again for another language.
 */
#include "claim_proof_card.h"

#include "features/insurance/api/claim_doc_type.h"
#include "features/insurance/api/claim_glyph.h"

#include "core/format/format_to_locale.h"
#include "core/frame/kit_glyph.h"
#include "core/frame/vorna_card.h"
#include "core/frame/vorna_icon_button.h"
#include "core/theme/kit_metrics.h"
#include "core/widget/buttons/cus_button.h"
#include "core/widget/kit/follow_language.h"
#include "core/widget/kit/kit_text.h"
#include "core/widget/kit/kit_widget.h"
#include "l10n/l10n.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

namespace vorna {

namespace {

// Shared by the type's icon and the check mark, so both ends of the header match in size.
constexpr int kProofIcon = 22;

// The tinted box of a tip.
class ProofTipBox final : public KitWidget
{
public:
    // The tip is a text function and not a finished string, and is moved into the label that shows
    // it.
    explicit ProofTipBox(TextKey tip)
    {
        auto *row = new QHBoxLayout(this);
        row->setContentsMargins(Spacing::s12, Spacing::s8, Spacing::s12, Spacing::s8);
        row->setSpacing(Spacing::s8);
        row->addWidget(new KitGlyph({QStringLiteral("info")}, 18, ColorRole::onAccentTint), 0,
                       Qt::AlignTop);
        row->addWidget(new KitText({.key = std::move(tip),
                                    .style = TextLook{TextStyleName::xsRegular,
                                                      ColorRole::onAccentTint}}),
                       1);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // Without a pen the rounded box has no outline, only the tint.
        painter.setPen(Qt::NoPen);
        // The colour is read from the theme at each paint, so a repaint after a theme change picks
        // up the new tint.
        painter.setBrush(theme().accentTint);
        painter.drawRoundedRect(QRectF(rect()), Radius::r10, Radius::r10);
    }
};

}  // namespace

ClaimProofCard::ClaimProofCard(Args args, QWidget *parent)
    : QWidget(parent)
    , m_hasEvidence(!args.documents.isEmpty())
{
    // Must not be null, as it is dereferenced at once. The text functions below keep this pointer,
    // so the type has to live at least as long as the card.
    const ClaimDocType *type = args.type;
    auto *card = new VornaCard(VornaCard::Direction::column, Spacing::s16);
    card->boxLayout()->setSpacing(Spacing::s8);
    auto *header = new QHBoxLayout;
    header->setSpacing(Spacing::s8);
    header->addWidget(new KitGlyph(type->icon(), kProofIcon, ColorRole::primaryOnSurface), 0,
                      Qt::AlignVCenter);
    header->addWidget(new KitText({.key = type->labelKey(),
                                   .style = TextLook{TextStyleName::mdSemibold,
                                                     ColorRole::textPrimary}}),
                      1, Qt::AlignVCenter);
    // The check mark means only that at least one file is there; it says nothing about what the
    // file contains.
    if (m_hasEvidence)
        header->addWidget(
            new ClaimGlyph({QStringLiteral("check_circle")}, kProofIcon, &ClaimGlyph::success), 0,
            Qt::AlignVCenter);
    card->boxLayout()->addLayout(header);
    card->addWidget(new KitText({.key = [](const QWidget *c) -> QString {
                                     // Upper case is applied to the translated text, so it follows
                                     // the language and the translations can keep normal case.
                                     return l10n::claimWhyNeeded(c).toUpper();
                                 },
                                 .style = TextLook{TextStyleName::xsSemibold,
                                                   ColorRole::textSecondary},
                                 .letterSpacing = 0.6}));
    card->addWidget(new KitText({.key = [type](const QWidget *c) { return type->why(c); },
                                 .style = TextLook{TextStyleName::smRegular,
                                                   ColorRole::textPrimary}}));
    card->addWidget(new ProofTipBox([type](const QWidget *c) { return type->tip(c); }));
    int number = 0;
    // Each entry pairs a document with its position in the draft. That position can differ from
    // the number shown, because the draft also holds documents of other types.
    for (const auto &[draftIndex, document] : args.documents) {
        // Counts from 1 within this card. Documents at draft positions 1 and 4 are shown as 1 and
        // 2.
        const qint64 shown = ++number;
        auto *line = new QHBoxLayout;
        line->setSpacing(Spacing::s8);
        line->addWidget(new KitGlyph({QStringLiteral("description")}, 18, ColorRole::textSecondary),
                        0, Qt::AlignVCenter);
        line->addWidget(new KitText({.key = [type, shown](const QWidget *c) -> QString {
                                         return type->label(c) + u' ' +
                                                formatNumberBasedOnLocale(c, shown);
                                     },
                                     .style = TextLook{TextStyleName::smMedium,
                                                       ColorRole::textPrimary}}),
                        1, Qt::AlignVCenter);
        // The remove button reports the draft position, not the shown number: in the same example
        // the second line calls onRemove with 4. Removing a document can shift later positions, so
        // the card should be rebuilt before another removal.
        const int index = draftIndex;
        auto *remove = new VornaIconButton({.icon = {QStringLiteral("close")},
                                            .iconSize = 20,
                                            .color = ColorRole::danger,
                                            .side = 40,
                                            .onTap = [onRemove = args.onRemove, index] {
                                                if (onRemove)
                                                    onRemove(index);
                                            }});
        // The button shows only an icon, so its purpose is given as a tooltip and as an accessible
        // name, both set again by the language follower.
        followLanguage(remove, [remove] {
            remove->setToolTip(l10n::claimRemoveFile(remove));
            remove->setAccessibleName(l10n::claimRemoveFile(remove));
        });
        // Kept in the order of the lines, so the button at index 0 belongs to the file shown as 1.
        m_remove << remove;
        line->addWidget(remove, 0, Qt::AlignVCenter);
        card->boxLayout()->addLayout(line);
    }
    // The add button is there with or without files, so a type can have several. onAdd is moved
    // out of args here, which is fine because nothing reads it later.
    m_add = new CusButton({.labelKey = &l10n::claimAddFile,
                           .glyph = {QStringLiteral("add")},
                           .outlined = true,
                           .onPressed = std::move(args.onAdd)});
    card->addWidget(m_add);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(card);
}

}  // namespace vorna
