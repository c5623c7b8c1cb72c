/*
 * Builds the insurance pages and sheets for rendering, with fixed JSON in place of a real backend.
 * buildInsurancePreview() first starts a fake server and points the environment at it, then either
 * opens a route through InsurancePagePreview or creates a sheet body directly. Pages that load
 * over the network are waited for until their cubit reports a loaded state, so they are not
 * returned while still loading. The fixtures, routes and ids depend on one another: an id changed
 * in one place has to be changed in the others.
 */
#include "insurance_preview.h"

#include "features/insurance/api/claim_consent_sheet.h"
#include "features/insurance/api/claim_draft.h"
#include "features/insurance/api/insurance_home_model.h"
#include "features/insurance/api/insurance_routes.h"
#include "features/insurance/business_claims_routes.h"
#include "features/insurance/dealer/business_claims_page.h"
#include "features/insurance/dealer/claim_dispute_sheet.h"
#include "features/insurance/insurance_routes.h"
#include "features/insurance/presentation/claim_appeal_sheet.h"
#include "features/insurance/presentation/claim_tracker_cubit.h"
#include "features/insurance/presentation/claim_tracker_page.h"
#include "features/insurance/presentation/filing/claim_submit_cubit.h"
#include "features/insurance/presentation/insurance_cubit.h"
#include "features/insurance/presentation/insurance_page.h"
#include "features/insurance/presentation/widgets/policy_picker_sheet.h"

#include "preview_environment.h"
#include "preview_navigator.h"
#include "render_options.h"
#include "render_target_registry.h"
#include "settle.h"

#include "core/bloc/provider.h"
#include "core/navigation/core_routes.h"
#include "fake_active_role.h"
#include "fake_platform_server.h"

#include <nlohmann/json.hpp>

#include <QDeadlineTimer>

namespace vorna::render {

namespace {

// The two policies cover both shapes of a policy card. The first has every field; the second lacks
// an order number, a dealer and an end date, so its title falls back to "Nepal Gas", its date
// shows a dash and the sold-by row is left out. The claims likewise pair one under review with a
// rejected one that has an amount of 0.
const char *const kInsurancePreviewHome = R"({"policies": [
  {"id": "p1", "orderId": "o1", "orderNumber": "VOR-2603-001007", "policyNumber": "PRM-77120-A",
   "dealerName": "Everest Gas Traders, Baneshwor", "brandName": "Prima Gas", "active": true,
   "validFrom": "2026-03-01T06:00:00Z", "validTo": "2027-03-01T06:00:00Z"},
  {"id": "p2", "orderId": "o2", "orderNumber": "", "policyNumber": "NPL-55310",
   "dealerName": "", "brandName": "Nepal Gas", "active": false}],
  "claims": [
  {"id": "c1", "claimNumber": "CLM-2026-0042", "incidentType": "leak", "amountClaimed": 12500,
   "stage": "insurer_review"},
  {"id": "c2", "claimNumber": "CLM-2026-0017", "incidentType": "valve", "amountClaimed": 0,
   "stage": "decided", "decision": "rejected"}]})";

// Mixes step flags so that several looks appear at once: done, rejected and current. The checklist
// has one row in each of four states, and the long reject note gives the text a chance to wrap.
const char *const kInsurancePreviewTracker = R"({
  "claim": {"id": "c1", "claimNumber": "CLM-2026-0042", "amountClaimed": 12500, "stage": "paid",
    "decision": "approved", "decisionReason": "The bills match the damage the insurer inspected.",
    "paidAmount": 11000, "merchantDecision": "not_ours", "appealFiledAt": "2026-04-02T10:00:00Z"},
  "steps": [{"stage": "submitted", "done": true}, {"stage": "merchant_verified", "done": true},
            {"stage": "insurer_review", "done": true}, {"stage": "decided", "rejected": true},
            {"stage": "paid", "current": true}],
  "checklist": {"rows": [
    {"docType": "police_report", "state": "accepted", "ready": true},
    {"docType": "hospital", "state": "rejected", "rejectNote": "The discharge sheet is cut off at the bottom; please take it again."},
    {"docType": "bill", "state": "uploaded"},
    {"docType": "national_id", "state": "missing"}]},
  "appealAllowed": true})";

// One claim for each answer a dealer can have given here: none yet, "ours" and "not_ours". The
// second also lacks an order number and a sale date. With hasMore false this is the only page.
const char *const kInsurancePreviewDealerClaims = R"({"items": [
  {"id": "c1", "claimNumber": "CLM-2026-0042", "orderNumber": "VOR-2603-001007",
   "soldAt": "2026-03-01T06:00:00Z", "incidentType": "leak", "amountClaimed": 12500},
  {"id": "c2", "claimNumber": "CLM-2026-0031", "orderNumber": "", "incidentType": "injury",
   "amountClaimed": 0, "merchantDecision": "ours"},
  {"id": "c3", "claimNumber": "CLM-2026-0017", "orderNumber": "VOR-2602-000310",
   "soldAt": "2026-02-11T06:00:00Z", "incidentType": "fire", "amountClaimed": 48000,
   "merchantDecision": "not_ours"}], "page": 1, "hasMore": false})";

// Owns the fake server and its scripted answers. It has to live as long as the pages that call it,
// which is why the environment is given the object to keep.
class InsurancePreviewPlatform final
{
public:
    explicit InsurancePreviewPlatform(PreviewEnvironment &environment)
    {
        environment.serveFrom(m_server.baseUrl().toString().toUtf8());
        m_server.on("GET", "/v2/me/insurance",
                    test::ScriptedResponse::json(200, kInsurancePreviewHome));
        // An empty list, so CoveredCard stays on its built-in lines.
        m_server.on("GET", "/v2/content/policy_text",
                    test::ScriptedResponse::json(200, R"({"items": []})"));
        m_server.on("GET", "/v2/me/claims/c1",
                    test::ScriptedResponse::json(200, kInsurancePreviewTracker));
        // The d1 in the path is the linkedTo of the fake role in InsurancePagePreview; the two
        // must match for the dealer page to get its claims.
        m_server.on("GET", "/v2/dealers/d1/claims",
                    test::ScriptedResponse::json(200, kInsurancePreviewDealerClaims));
    }

private:
    test::FakePlatformServer m_server;
};

// A half-filled claim for the filing pages, based on the first policy of the home fixture when
// withPolicy is true and on none otherwise. The incident time is a constant and not the clock, so
// it is the same on every run.
SharedClaimDraft previewDraft(bool withPolicy)
{
    const InsuranceHomeModel home =
        InsuranceHomeModel::fromMap(nlohmann::ordered_json::parse(kInsurancePreviewHome));
    auto draft = std::make_shared<ClaimDraft>(ClaimDraft::start(
        withPolicy ? std::optional(home.policies.front()) : std::nullopt,
        QDateTime(QDate(2026, 4, 12), QTime(18, 30))));
    // Two files of one type and one of another, so a page can be seen with both a repeated and a
    // single document.
    draft->pendingEvidence = {{QStringLiteral("bill"), QStringLiteral("d1")},
                              {QStringLiteral("bill"), QStringLiteral("d2")},
                              {QStringLiteral("national_id"), QStringLiteral("d3")}};
    draft->confirmedSupplier = false;
    return draft;
}

// Hosts one page with what it looks up around it: the role, the submit cubit and the routes. The
// customer and dealer routes are both registered, so the same host serves either side.
class InsurancePagePreview final : public QWidget
{
public:
    InsurancePagePreview(const QString &location, std::any extra, const RenderOptions &options,
                         QWidget *parent)
        : QWidget(parent)
    {
        // The providers and routes are set up before open(), since the page is created there and
        // may look them up at once.
        ProviderScope &scope = ProviderScope::of(this);
        // The type is spelled out because deduction would register the fake under its own class
        // and not as ActiveRole.
        scope.provide<ActiveRole>(&m_role);
        scope.provide(&m_submitter);
        addInsuranceRoutes(m_pages.routes());
        addBusinessClaimsRoutes(m_pages.routes());
        m_pages.open(this, location, std::move(extra), options);
    }

    QWidget *currentPage() const { return m_pages.currentPage(); }

private:
    test::FakeActiveRole m_role{{.type = UserType::business, .linkedTo = QStringLiteral("d1")}};
    ClaimSubmitCubit m_submitter;
    PreviewNavigator m_pages;
};

}  // namespace

// Has to stay in step with the branches of buildInsurancePreview(): a name listed here without a
// branch there yields null.
QStringList insurancePreviewTargets()
{
    return {QStringLiteral("insurance_page"),         QStringLiteral("claim_tracker_page"),
            QStringLiteral("claim_checklist_page"),   QStringLiteral("claim_proof_page"),
            QStringLiteral("claim_distributor_page"), QStringLiteral("business_claims_page"),
            QStringLiteral("claim_consent_sheet"),    QStringLiteral("claim_appeal_sheet"),
            QStringLiteral("policy_picker_sheet"),    QStringLiteral("claim_dispute_sheet")};
}

QWidget *buildInsurancePreview(const QString &target, const RenderOptions &options, QWidget *host)
{
    PreviewEnvironment &environment = PreviewEnvironment::of(host);
    // Comes before any branch, so the server is answering by the time a page sends its first
    // request.
    environment.keep(std::make_unique<InsurancePreviewPlatform>(environment));
    if (target == QLatin1String("insurance_page")) {
        // The extra is the orderId of the second policy in the home fixture.
        auto *preview = new InsurancePagePreview(kInsuranceRoute.path(), QStringLiteral("o2"),
                                                 options, host);
        // currentPage() is cast and checked on every poll, because it may be null or another type
        // until the page is in place.
        settleUntil([preview] {
            auto *page = qobject_cast<InsurancePage *>(preview->currentPage());
            return page && page->cubit().state().is<InsuranceLoaded>();
        });
        return preview;
    }
    if (target == QLatin1String("claim_tracker_page")) {
        // The extra is the claim id, which ends up in the scripted path /v2/me/claims/c1.
        auto *preview = new InsurancePagePreview(kClaimTrackerRoute.path(), QStringLiteral("c1"),
                                                 options, host);
        settleUntil([preview] {
            auto *page = qobject_cast<ClaimTrackerPage *>(preview->currentPage());
            return page && page->cubit().state().is<ClaimTrackerLoaded>();
        });
        return preview;
    }
    // The three filing pages get a ready draft as their extra, so unlike the loading pages they
    // are returned without waiting. Each call makes a new draft, so edits in one preview do not
    // reach another.
    if (target == QLatin1String("claim_checklist_page"))
        return new InsurancePagePreview(kClaimChecklistRoute.path(), previewDraft(true), options,
                                        host);
    if (target == QLatin1String("claim_proof_page"))
        return new InsurancePagePreview(kClaimProofRoute.path(), previewDraft(true), options, host);
    if (target == QLatin1String("claim_distributor_page"))
        return new InsurancePagePreview(kClaimDistributorRoute.path(), previewDraft(true), options,
                                        host);
    if (target == QLatin1String("business_claims_page")) {
        auto *preview = new InsurancePagePreview(kBusinessClaimsRoute.path(), {}, options, host);
        settleUntil([preview] {
            auto *page = qobject_cast<BusinessClaimsPage *>(preview->currentPage());
            // This cubit keeps its progress in a status field and not in separate state types,
            // hence a comparison instead of is<>().
            return page && page->cubit().state().status == PagedListStatus::loaded;
        });
        return preview;
    }
    // The sheets are built straight on the host, without the navigator or its providers.
    if (target == QLatin1String("claim_consent_sheet"))
        return new ClaimConsentSheet(QStringLiteral("Bills and repair estimates"), host);
    if (target == QLatin1String("claim_appeal_sheet"))
        return new ClaimAppealSheet(host);
    if (target == QLatin1String("policy_picker_sheet")) {
        // Parsed from the fixture directly, so the sheet needs no request and no wait.
        const InsuranceHomeModel home =
            InsuranceHomeModel::fromMap(nlohmann::ordered_json::parse(kInsurancePreviewHome));
        return new PolicyPickerSheet(home.policies, host);
    }
    if (target == QLatin1String("claim_dispute_sheet"))
        return new ClaimDisputeSheet(host);
    return nullptr;
}

void registerInsurancePreviews(RenderTargetRegistry &registry)
{
    registry.add(insurancePreviewTargets(), buildInsurancePreview);
    // These are the four targets that return a bare sheet body and not a page; a new sheet target
    // has to be named here as well as in the list above.
    registry.showInSheet({QStringLiteral("claim_consent_sheet"), QStringLiteral("claim_appeal_sheet"),
                          QStringLiteral("policy_picker_sheet"),
                          QStringLiteral("claim_dispute_sheet")});
}

}  // namespace vorna::render
