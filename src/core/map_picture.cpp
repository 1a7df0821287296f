/*
 * Loads the campaign map picture, either at once with load() or in the background with Decode.
 * Both refuse a missing file, or one whose header gives a side above kMaxSide, before decoding any
 * pixels, and both hand out RGB32 or premultiplied ARGB32 pictures. Decode::start runs run() on a
 * worker thread that reads the file into memory once. A tall enough, clippable RGB32 picture is
 * decoded in two bands straight into one preallocated picture: the top band on the worker and the
 * rest on a second thread. Any other picture is decoded whole. first() blocks until the top band
 * or the whole is done and whole() until everything is, while finish() wakes the waiters and posts
 * the registered callbacks to the main event loop, all under m_ and changed_.
 */
#include "core/map_picture.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <algorithm>
#include <cstring>

namespace map_picture {

namespace {

// Paths in messages are shown with the platform's separators.
QString shown(const QString &path) { return QDir::toNativeSeparators(path); }

QString not_found(const QString &path) {
    return QStringLiteral("The map picture %1 was not found.").arg(shown(path));
}

QString too_large(const QString &path, QSize size) {
    return QStringLiteral("The map picture %1 is %2 x %3 pixels; neither side may exceed %4 pixels.")
        .arg(shown(path))
        .arg(size.width())
        .arg(size.height())
        .arg(kMaxSide);
}

QString unreadable(const QString &path, const QString &why) {
    return QStringLiteral("The map picture %1 could not be read (%2).").arg(shown(path), why);
}

// An invalid size, one the reader could not tell from the header, does not count as too large, so
// such a file goes on to the decode, which reports its own error.
bool too_large(QSize size) { return size.isValid() && (size.width() > kMaxSide || size.height() > kMaxSide); }

// Reads the picture `reader` stands on whole, in the window's format.
Loaded read_whole(QImageReader &reader, const QString &path) {
    Loaded out;
    QImage img;
    // A failed read and a read that yields no pixels both end as an error naming the path and the
    // reader's reason.
    if (!reader.read(&img) || img.isNull()) {
        out.error = unreadable(path, reader.errorString());
        return out;
    }
    // Premultiplied ARGB32 is kept as it is; every other format is converted to RGB32.
    if (img.format() != QImage::Format_RGB32 && img.format() != QImage::Format_ARGB32_Premultiplied)
        img = std::move(img).convertToFormat(QImage::Format_RGB32);
    out.image = std::move(img);
    return out;
}

// Below this many rows under the top ones the picture is decoded whole.
constexpr int kLeastRest = 256;

// Rounds up to a multiple of 16, e.g. 100 rows to 112; used both for the top band's height and for
// the band threshold.
int up_to_16(int rows) { return (rows + 15) / 16 * 16; }

std::mutex g_hold_m;
std::function<void()> g_before_rest;

// The hook is copied under the lock and called outside it, so a hook that blocks does not hold
// g_hold_m and set_before_rest can still replace it.
void before_rest() {
    std::function<void()> hold;
    {
        std::lock_guard lk(g_hold_m);
        hold = g_before_rest;
    }
    if (hold) hold();
}

}  // namespace

// The size comes from the header, so an oversized picture is refused without a decode.
Loaded load(const QString &path) {
    Loaded out;
    if (!QFileInfo(path).isFile()) {
        out.error = not_found(path);
        return out;
    }
    QImageReader reader(path);
    // The 6300 x 7000 map decodes to about 176 MB, above Qt's default limit.
    reader.setAllocationLimit(2047);
    const QSize size = reader.size();
    if (too_large(size)) {
        out.error = too_large(path, size);
        return out;
    }
    return read_whole(reader, path);
}

void set_before_rest(std::function<void()> hold) {
    std::lock_guard lk(g_hold_m);
    g_before_rest = std::move(hold);
}

Decode::Decode(QString path, int first_rows) : path_(std::move(path)), first_rows_(std::max(1, first_rows)) {}

// self_ lets first() hand a shared owner of this decode to the Picture it returns. The worker gets
// a raw pointer, which stays valid because the destructor joins the worker.
std::shared_ptr<Decode> Decode::start(const QString &path, int first_rows) {
    std::shared_ptr<Decode> d(new Decode(path, first_rows));
    d->self_ = d;
    d->worker_ = std::thread([p = d.get()] { p->run(); });
    return d;
}

// cancel_ is checked only before each band begins, so the join still waits for a band that is
// already decoding.
Decode::~Decode() {
    cancel_ = true;
    if (worker_.joinable()) worker_.join();
}

void Decode::run() {
    if (!QFileInfo(path_).isFile()) return finish({}, not_found(path_));
    QFile file(path_);
    if (!file.open(QIODevice::ReadOnly)) return finish({}, unreadable(path_, file.errorString()));
    // Every band reads the same bytes, read once.
    const QByteArray bytes = file.readAll();
    file.close();
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setAllocationLimit(2047);
    const QSize size = reader.size();
    if (too_large(size)) return finish({}, too_large(path_, size));
    // Bands need a known size, clip support, RGB32 output and at least kLeastRest rows under the
    // rounded top; with first_rows 100 the picture needs at least 112 + 256 = 368 rows.
    const bool in_bands = size.isValid() && reader.supportsOption(QImageIOHandler::ClipRect) &&
                          reader.imageFormat() == QImage::Format_RGB32 &&
                          size.height() >= up_to_16(first_rows_) + kLeastRest;
    if (!in_bands) {
        Loaded whole = read_whole(reader, path_);
        return finish(std::move(whole.image), whole.error);
    }

    // Both bands write into this one allocation through base_ and bytes_per_line_, which are set
    // before the rest thread starts.
    QImage picture(size, QImage::Format_RGB32);
    if (picture.isNull()) return finish({}, unreadable(path_, QStringLiteral("not enough memory")));
    base_ = picture.bits();
    bytes_per_line_ = picture.bytesPerLine();
    width_ = size.width();
    {
        std::lock_guard lk(m_);
        whole_ = picture;  // nobody reads it before the top rows are done
    }
    // The top rows on this worker; the rows below them beside it on a
    // second one, which skips the top rows (at about half the cost of
    // decoding them): the whole takes about one decode's time on two cores
    // and little more work than one decode on one.
    const int height = size.height();
    const int top = std::min(height, up_to_16(first_rows_));
    QString rest_error;
    bool rest_ok = true;
    // The rest thread captures locals by reference; it is joined below, before they go out of
    // scope.
    std::thread rest([&] {
        before_rest();
        if (!cancel_) rest_ok = decode_band(bytes, top, height, &rest_error);
    });
    QString error;
    bool ok = !cancel_ && decode_band(bytes, 0, top, &error);
    {
        std::lock_guard lk(m_);
        // top_done_ is set even when the top band failed, with top_rows_ 0, so first() stops
        // waiting either way.
        top_done_ = true;
        top_rows_ = ok ? top : 0;
        top_error_ = error;
    }
    changed_.notify_all();
    rest.join();
    // An error in the top band takes precedence; the rest's error is used only when the top
    // succeeded.
    if (ok && !rest_ok) {
        ok = false;
        error = rest_error;
    }
    // A cancel that skipped the rest leaves rest_ok true, so this check keeps a partly decoded
    // picture from passing as whole.
    if (ok && cancel_) {
        ok = false;
        error = unreadable(path_, QStringLiteral("stopped"));
    }
    finish(ok ? picture : QImage(), error);
}

bool Decode::decode_band(const QByteArray &bytes, int y0, int y1, QString *error) {
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setAllocationLimit(2047);
    const QRect band(0, y0, width_, y1 - y0);
    reader.setClipRect(band);
    // The reader decodes into a picture of the band's size and format as it
    // stands: this one lies on the band's rows of the whole picture.
    uchar *const at = base_ + static_cast<qsizetype>(y0) * bytes_per_line_;
    // The QImage wraps the band's rows in place; when the reader fills it as given, no copy is
    // needed.
    QImage rows(at, band.width(), band.height(), bytes_per_line_, QImage::Format_RGB32);
    if (!reader.read(&rows) || rows.isNull()) {
        *error = unreadable(path_, reader.errorString());
        return false;
    }
    if (rows.constBits() != at) {
        // The reader made a picture of its own: copy its rows in.
        if (rows.format() != QImage::Format_RGB32) rows = std::move(rows).convertToFormat(QImage::Format_RGB32);
        if (rows.size() != band.size()) {
            *error = unreadable(path_, QStringLiteral("a band of %1 rows came out wrong").arg(band.height()));
            return false;
        }
        // Only width × 4 bytes are copied per row, so padding up to bytes_per_line_ is left
        // untouched.
        for (int y = 0; y < band.height(); ++y)
            std::memcpy(at + static_cast<qsizetype>(y) * bytes_per_line_, rows.constScanLine(y),
                        static_cast<size_t>(band.width()) * 4);
    }
    return true;
}

void Decode::finish(QImage image, QString error) {
    std::vector<std::pair<QPointer<QObject>, std::function<void()>>> listeners;
    {
        std::lock_guard lk(m_);
        whole_done_ = true;
        if (image.isNull()) {
            // A failure without a message still gets one, so once whole_done_ is set an empty
            // whole_error_ means success.
            whole_error_ = error.isEmpty() ? unreadable(path_, QStringLiteral("unknown error")) : error;
        } else {
            whole_ = std::move(image);
            whole_error_.clear();
        }
        listeners.swap(listeners_);
    }
    changed_.notify_all();
    // The listeners are swapped out under the lock and posted after it is released.
    for (auto &[receiver, f] : listeners) post(receiver, std::move(f));
}

// Without an application object nothing is posted and f never runs; the receiver is checked when
// the queued call runs, not when it is posted.
void Decode::post(QPointer<QObject> receiver, std::function<void()> f) {
    if (QCoreApplication *app = QCoreApplication::instance())
        QMetaObject::invokeMethod(
            app,
            [receiver, f = std::move(f)] {
                if (receiver) f();
            },
            Qt::QueuedConnection);
}

Picture Decode::first() {
    std::unique_lock lk(m_);
    // A whole-only decode never sets top_done_, so in that case this returns only when the whole
    // is done.
    changed_.wait(lk, [this] { return top_done_ || whole_done_; });
    Picture p;
    if (whole_done_ && whole_error_.isEmpty()) {
        p.image = whole_;
        p.size = whole_.size();
        return p;
    }
    if (top_rows_ > 0) {
        // A view of the top rows (read only): the workers write below them.
        p.image = QImage(static_cast<const uchar *>(base_), width_, top_rows_, bytes_per_line_, QImage::Format_RGB32);
        p.size = whole_.size();
        p.rest = self_.lock();
        return p;
    }
    // With no top rows, the error is the top band's, or the whole's when the top band left none.
    p.error = top_error_.isEmpty() ? whole_error_ : top_error_;
    return p;
}

Loaded Decode::whole() {
    std::unique_lock lk(m_);
    changed_.wait(lk, [this] { return whole_done_; });
    Loaded out;
    if (whole_error_.isEmpty())
        out.image = whole_;
    else
        out.error = whole_error_;
    return out;
}

bool Decode::finished() const {
    std::lock_guard lk(m_);
    return whole_done_;
}

void Decode::when_finished(QObject *receiver, std::function<void()> f) {
    {
        std::lock_guard lk(m_);
        // whole_done_ is read under the same lock in which finish() sets it and swaps out the
        // listeners, so f is either queued for finish() or posted here, once.
        if (!whole_done_) {
            listeners_.emplace_back(QPointer<QObject>(receiver), std::move(f));
            return;
        }
    }
    post(QPointer<QObject>(receiver), std::move(f));
}

}  // namespace map_picture
