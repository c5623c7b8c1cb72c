#pragma once

#include <QObject>
#include <QPointer>

namespace vorna {

// Whom a read of the REST client is for (ApiServiceV2::ownedBy, ApiRepository::ownedBy): the
// read ends in flight once its owner is gone and nobody else waits for it. An Owner
// (core/bloc/owner.h) is one; a ReadOwner made by default is nobody's, and its reads run to
// their end. Passed to the read explicitly: nothing records an owner on the side.
class ReadOwner final
{
public:
    ReadOwner() = default;
    // Gone once endsWith is destroyed; gone already when it is null.
    explicit ReadOwner(const QObject *endsWith)
        : m_endsWith(const_cast<QObject *>(endsWith))
        , m_someone(true)
    {}

    // Whether the read is anybody's.
    bool someone() const { return m_someone; }
    // The object whose destruction ends the read; null when nobody's or gone.
    QObject *endsWith() const { return m_endsWith.data(); }

private:
    QPointer<QObject> m_endsWith;
    bool m_someone = false;
};

}  // namespace vorna
