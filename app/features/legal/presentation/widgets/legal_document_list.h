#pragma once

#include "features/legal/data/models/legal_document_model.h"

#include <QCoro/QCoroTask>

#include <QWidget>

#include <functional>
#include <vector>

class QVBoxLayout;

namespace vorna {

class EmptyData;
class KitText;
class LegalCubit;
class LegalDocumentCard;
class ReadStateView;
struct LegalLoaded;
struct LegalState;

// The loaded documents of a legal page: a leading text, then one card per document, each
// still to accept with its accept action. An acceptance shows its card busy, asks the
// holder (which loads again) and tells the page when it succeeded; a failed one changes
// nothing and shows nothing.
class LegalDocumentList final : public QWidget
{
    Q_OBJECT

public:
    struct Args
    {
        // The leading text, read again on a language change.
        std::function<QString(const QWidget *)> intro{};
        // Show the accepted documents after the pending ones.
        bool withAccepted = false;
        // With both lists empty, the empty state.
        bool emptyState = false;
        // After a successful acceptance and its reload.
        std::function<void()> accepted{};
    };

    LegalDocumentList(Args args, LegalCubit &cubit, QWidget *parent = nullptr);

    void show(const LegalLoaded &loaded);
    void clear();
    // A page's state: its error or its loading on view, the documents once loaded (hidden
    // until then). False on an error, which leaves the documents as they are.
    bool showState(const LegalState &state, ReadStateView &view);

    const std::vector<LegalDocumentCard *> &cards() const { return m_cards; }
    EmptyData *emptyState() const { return m_empty; }
    // The key of the document whose acceptance runs; empty when none.
    const QString &busyKey() const { return m_busyKey; }

protected:
    void changeEvent(QEvent *event) override;

private:
    void addCard(const LegalDocumentModel &document);
    void showBusy();
    void accept(const LegalDocumentModel &document);
    QCoro::Task<void> runAccept(LegalDocumentModel document);
    void readTexts();

    Args m_args;
    LegalCubit &m_cubit;
    QVBoxLayout *m_layout;
    KitText *m_intro;
    std::vector<LegalDocumentCard *> m_cards;
    EmptyData *m_empty = nullptr;
    QString m_busyKey;
};

}  // namespace vorna
