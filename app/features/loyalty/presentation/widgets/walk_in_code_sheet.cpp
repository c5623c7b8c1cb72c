/*
 * Fetches the customer's walk-in token as soon as the sheet is built and shows it as a QR code, or
 * the error state when the fetch fails. The code view is created only after a successful answer,
 * so a resize before then has nothing to update. The first size and each later one come from the
 * same calculation.
 */
#include "walk_in_code_sheet.h"

#include "core/bloc/owner.h"
#include "core/frame/qr_code_view.h"
#include "core/widget/sheets/keyboard_safe_sheet.h"
#include "core/widget/sheets/vorna_sheet.h"
#include "l10n/l10n.h"

#include <algorithm>
#include <cmath>

namespace vorna {

namespace {

constexpr qreal kWalkInQrShareOfWidth = 0.55;
constexpr int kWalkInQrMinSide = 160;

}  // namespace

WalkInCodeSheet::WalkInCodeSheet(WalkInIdentityRepository repository, QWidget *parent)
    : CredentialSheet(&l10n::walkInCodeTitle, &l10n::walkInCodeHint, parent)
    , m_repository(std::move(repository))
{
    launch(load());
}

VornaSheet *WalkInCodeSheet::open(QWidget *context)
{
    return VornaSheet::open(
        context,
        [](VornaSheet &sheet) { return new WalkInCodeSheet(WalkInIdentityRepository(), &sheet); },
        {.showDragHandle = true});
}

int WalkInCodeSheet::qrSide(int windowWidth, int room)
{
    const int wanted = int(std::lround(windowWidth * kWalkInQrShareOfWidth));
    // The minimum is applied last and wins over the room: a 280 wide window wants 154 and still
    // gets 160.
    return std::max(std::min(wanted, room - 2 * QrCodeView::kPadding), kWalkInQrMinSide);
}

int WalkInCodeSheet::currentQrSide() const
{
    const int sheetHeight = int(std::floor(windowHeight() * kSheetHeightCap));
    return qrSide(windowWidth(), sheetHeight - frameHeight());
}

QCoro::Task<void> WalkInCodeSheet::load()
{
    const Owner owner(this);
    const WalkInIdentityRepository repository = m_repository.ownedBy(owner);
    Outcome<QString> token = co_await owner.attempt(asApiFailure(repository.getWalkInCode()));
    // The sheet may have started closing during the wait, and then neither the code nor an error
    // is put into it.
    if (closing())
        co_return;
    if (!token)
        co_return showError();
    m_token = std::move(token).value();
    m_qr = new QrCodeView(*m_token, currentQrSide());
    showBody(m_qr, Qt::AlignHCenter);
}

void WalkInCodeSheet::windowResized()
{
    if (m_qr)
        m_qr->setSide(currentQrSide());
}

}  // namespace vorna
