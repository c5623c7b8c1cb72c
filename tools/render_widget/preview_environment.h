#pragma once

#include <QByteArray>
#include <QString>

#include <map>
#include <memory>
#include <string>
#include <vector>

class QWidget;

namespace vorna {
class HttpInterceptor;
}

namespace vorna::render {

// What one render target runs against while it is mounted: the API addresses on a local
// server of its own that takes requests and never answers (pages show their holders' data,
// the same in every picture), an empty key-value store in a folder of its own, an empty
// credential store in memory, empty caches, new REST clients and the device online.
// When it ends, after the page is gone, it aborts the target's requests still in flight
// and puts back everything it changed in the process, and what a preview changed through
// it, as it found it: any set of targets renders the same in any order, also while another
// target stays mounted.
class PreviewEnvironment final
{
public:
    PreviewEnvironment();
    ~PreviewEnvironment();
    PreviewEnvironment(const PreviewEnvironment &) = delete;
    PreviewEnvironment &operator=(const PreviewEnvironment &) = delete;

    // The environment of the target being built in host.
    static PreviewEnvironment &of(const QWidget *host);

    // The REST clients made from now on talk to the server at url (a preview's own fake
    // server, "http://127.0.0.1:<port>"), under the production flavour.
    void serveFrom(const QByteArray &url);
    // Appended to the REST client's chain for this target alone.
    void addInterceptor(std::shared_ptr<HttpInterceptor> interceptor);
    // Dates are written in language ("en" or "ne"), as the root widget sets it for the app.
    void formatDatesIn(const QString &language);
    // The credential store's values, for a preview that starts from stored secrets.
    std::map<std::string, std::string> &secrets();
    // A path in the environment's own folder, for the files a preview makes.
    QString filePath(const QString &name) const;

    // Keeps object until the environment ends (a preview's fake server or holders).
    template <typename T> T &keep(std::unique_ptr<T> object)
    {
        T &kept = *object;
        m_kept.push_back(std::shared_ptr<T>(std::move(object)));
        return kept;
    }

private:
    struct Saved;
    struct Own;
    std::unique_ptr<Saved> m_saved;
    std::unique_ptr<Own> m_own;
    std::vector<std::shared_ptr<void>> m_kept;
};

}  // namespace vorna::render
