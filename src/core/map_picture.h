#pragma once
// Loading the campaign map picture (map/vosk2.jpg).
#include <QImage>
#include <QPointer>
#include <QString>
#include <atomic>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace map_picture {

// Largest side the map may have: positions and scroll values are 16-bit.
constexpr int kMaxSide = 32767;

struct Loaded {
    QImage image;   // null on failure
    QString error;  // a message naming the path, when the image is null
};

// Decodes the picture once, in a format the map window paints without
// converting. The reader's allocation limit is raised for the large map.
Loaded load(const QString &path);

class Decode;

// The map picture as the window takes it: the whole picture, or its top
// rows while the workers decode the rest.
struct Picture {
    QImage image;                  // the whole picture or its top rows; null on failure
    QSize size;                    // the whole picture's size
    std::shared_ptr<Decode> rest;  // the decode of the rest while it runs, else null
    QString error;                 // a message naming the path, when the image is null

    Picture() = default;
    explicit Picture(QImage whole) : image(std::move(whole)), size(image.size()) {}
};

// The map decoded on worker threads, the rows the first view needs first.
// A picture the JPEG reader can clip is decoded in two bands straight into
// the one picture, side by side: the top rows on one worker, the rows below
// them on another (its clip skips the top rows at about half the cost of
// decoding them). The pixels are those of one decode of the whole. Any
// other picture is decoded whole on one worker.
class Decode {
public:
    // Starts decoding `path`; `first_rows`: the rows of the top the first
    // view needs.
    static std::shared_ptr<Decode> start(const QString &path, int first_rows);
    // Waits for the workers; bands not begun by then are left out.
    ~Decode();
    Decode(const Decode &) = delete;
    Decode &operator=(const Decode &) = delete;

    // Waits for the top rows. Answers the whole picture if it is decoded by
    // then, else the top rows with the whole size and this decode as the
    // rest; an error (null image) when the picture or its top rows could
    // not be read.
    Picture first();
    // Waits for the whole picture: the picture, or null and the error.
    Loaded whole();
    bool finished() const;
    // Runs `f` in the event loop of the program's main thread once the
    // whole picture is decoded or has failed (at once if it already has);
    // not at all when `receiver` is gone by then.
    void when_finished(QObject *receiver, std::function<void()> f);

private:
    Decode(QString path, int first_rows);
    void run();
    bool decode_band(const QByteArray &bytes, int y0, int y1, QString *error);
    void finish(QImage image, QString error);
    static void post(QPointer<QObject> receiver, std::function<void()> f);

    const QString path_;
    const int first_rows_;
    std::weak_ptr<Decode> self_;
    std::thread worker_;
    std::atomic<bool> cancel_{false};
    uchar *base_ = nullptr;  // the whole picture's pixels, written by the workers band by band
    qsizetype bytes_per_line_ = 0;
    int width_ = 0;

    mutable std::mutex m_;
    std::condition_variable changed_;
    bool top_done_ = false, whole_done_ = false;
    QImage whole_;            // being filled by the workers until whole_done_
    int top_rows_ = 0;        // rows of whole_ decoded when top_done_ (0: top failed or whole only)
    QString top_error_, whole_error_;
    std::vector<std::pair<QPointer<QObject>, std::function<void()>>> listeners_;
};

// Tests only: a function each worker calls before decoding the rows below
// the top ones, to hold the rest back (empty: none).
void set_before_rest(std::function<void()> hold);

}  // namespace map_picture
