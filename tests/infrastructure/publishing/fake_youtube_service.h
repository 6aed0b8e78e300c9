#pragma once

// A stand-in for YouTube's resumable uploads on a FakeHttpServer: it opens
// sessions, keeps each session's bytes in order as YouTube does (a chunk's
// bytes count once its request has ended; of a dropped request only whole
// 256 KiB units), confirms ranges with 308, answers status checks, and
// creates the video once every byte is in. It can be told to misbehave at
// given chunks or checks, and counts what it was sent, so tests see bytes
// sent twice.
//
// Paths: POST /upload/youtube/v3/videos opens a session at
// /upload/session-<n>; PUTs there carry chunks or ask where the session
// stands ("Content-Range: bytes */TOTAL", no body).

#include <functional>
#include <map>
#include <optional>
#include <vector>

#include <QByteArray>
#include <QCryptographicHash>

#include "fake_http_server.h"

namespace orvella::test {

class FakeYoutubeService {
public:
    enum class Fault {
        dropMidChunk,     // the connection goes halfway through the chunk
        unavailable,      // 503, nothing kept
        rangeless,        // 308 without a range, nothing kept
        loseFinalAnswer,  // the last chunk is kept and the video made; no answer
        // The last chunk is kept and the video made; the answer is 308 with
        // the whole range, as a finished session answers a chunk sent again.
        rangeForFinalAnswer,
        expireSession,  // 404 from now on for this session
        unauthorized,   // 401, nothing kept
    };

    static constexpr qint64 kUnit = 256 * 1024;  // what a cut request keeps, in whole units

    // Installs itself as `server`'s streaming hooks; requests reach it through
    // answer(), which the test's handler calls. With `keepBytes` false only a
    // digest of each video is kept (for files of gigabytes).
    explicit FakeYoutubeService(FakeHttpServer& server, bool keepBytes = true);

    // The answer to a request for an upload path; nothing for other paths.
    std::optional<FakeResponse> answer(const RecordedRequest& request);

    // Misbehaviour at the n-th chunk (counting every chunk request from 0),
    // or at the n-th status check.
    std::map<int, Fault> chunkFaults;
    std::map<int, Fault> checkFaults;
    // Drops the connection each time a session's kept bytes would pass a
    // multiple of this many bytes, once per multiple; 0: never.
    qint64 dropEvery = 0;
    // Called when a chunk has been kept, with the session's byte count.
    std::function<void(qint64 kept)> chunkKept;
    // The video resource's "status"."privacyStatus" in the final answer.
    QByteArray finalPrivacy = "public";

    struct Video {
        QByteArray id;
        QByteArray bytes;  // when kept
        QByteArray sha256;
        qint64 size = 0;
    };
    const std::vector<Video>& videos() const { return videos_; }
    int sessionsOpened() const { return static_cast<int>(sessions_.size()); }
    // Body bytes of every chunk request, dropped ones and repeats included.
    qint64 chunkBytesReceived() const { return chunkBytes_; }
    int chunkRequests() const { return chunkOrdinal_; }
    // Chunk requests whose connection was dropped before their body ended.
    int cutRequests() const { return cutRequests_; }
    int statusChecks() const { return checkOrdinal_; }

private:
    struct Session {
        qint64 total = 0;
        qint64 kept = 0;
        QByteArray pending;  // bytes of the request under way that may be kept
        QByteArray bytes;
        std::unique_ptr<QCryptographicHash> digest;
        bool expired = false;
        bool complete = false;
        int videoIndex = -1;
        std::vector<qint64> droppedAt;  // multiples of dropEvery already dropped at
    };
    struct Chunk {
        qint64 first = -1;
        qint64 last = -1;
        qint64 total = -1;
        bool isCheck = false;
    };

    static std::optional<Chunk> chunkOf(const RecordedRequest& request);
    Session* sessionOf(const RecordedRequest& request);
    void received(const RecordedRequest& head, QByteArrayView piece);
    std::optional<qint64> cutAfter(const RecordedRequest& head);
    // Keeps `count` pending bytes of the session.
    void keep(Session& session, qint64 count);
    FakeResponse standing(Session& session);
    FakeResponse chunkAnswer(Session& session, std::optional<Fault> fault);

    FakeHttpServer& server_;
    bool keepBytes_;
    std::map<QByteArray, Session> sessions_;
    std::optional<Fault> fault_;  // of the request under way
    qint64 chunkBytes_ = 0;
    int chunkOrdinal_ = 0;
    int checkOrdinal_ = 0;
    int cutRequests_ = 0;
    std::vector<Video> videos_;
};

}  // namespace orvella::test
