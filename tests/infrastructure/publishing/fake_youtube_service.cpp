#include "fake_youtube_service.h"

#include <algorithm>

#include <QRegularExpression>

namespace orvella::test {
namespace {

const QByteArray kOpenPath = "/upload/youtube/v3/videos";
const QByteArray kSessionPrefix = "/upload/session-";

FakeResponse rangeAnswer(qint64 kept) {
    if (kept == 0) {
        return {308, {}, {}};
    }
    return {308, {{"Range", "bytes=0-" + QByteArray::number(kept - 1)}}, {}};
}

}  // namespace

FakeYoutubeService::FakeYoutubeService(FakeHttpServer& server, bool keepBytes)
    : server_(server), keepBytes_(keepBytes) {
    server_.setStreaming(
        {.received = [this](const RecordedRequest& head,
                            QByteArrayView piece) { received(head, piece); },
         .cutAfter = [this](const RecordedRequest& head) { return cutAfter(head); },
         .wasCut =
             [this](const RecordedRequest& request) {
                 Session* session = sessionOf(request);
                 if (session == nullptr) {
                     return;
                 }
                 ++cutRequests_;
                 // YouTube keeps what a dropped request brought in whole units.
                 const qint64 arrived = session->kept + session->pending.size();
                 keep(*session, std::max(session->kept, arrived / kUnit * kUnit) - session->kept);
                 session->pending.clear();
             }});
}

std::optional<FakeYoutubeService::Chunk> FakeYoutubeService::chunkOf(
    const RecordedRequest& request) {
    static const QRegularExpression range("^bytes (\\d+)-(\\d+)/(\\d+)$");
    static const QRegularExpression check("^bytes \\*/(\\d+)$");
    const QString header = QString::fromLatin1(request.header("content-range"));
    if (const auto match = check.match(header); match.hasMatch()) {
        return Chunk{.total = match.captured(1).toLongLong(), .isCheck = true};
    }
    if (const auto match = range.match(header); match.hasMatch()) {
        return Chunk{match.captured(1).toLongLong(), match.captured(2).toLongLong(),
                     match.captured(3).toLongLong(), false};
    }
    return std::nullopt;
}

FakeYoutubeService::Session* FakeYoutubeService::sessionOf(const RecordedRequest& request) {
    const auto found = sessions_.find(request.path);
    return found == sessions_.end() ? nullptr : &found->second;
}

std::optional<qint64> FakeYoutubeService::cutAfter(const RecordedRequest& head) {
    fault_.reset();
    Session* session = sessionOf(head);
    const auto chunk = chunkOf(head);
    if (session == nullptr || !chunk || head.method != "PUT") {
        return std::nullopt;
    }
    session->pending.clear();
    if (chunk->isCheck) {
        if (const auto found = checkFaults.find(checkOrdinal_); found != checkFaults.end()) {
            fault_ = found->second;
        }
        ++checkOrdinal_;
        return std::nullopt;
    }
    if (const auto found = chunkFaults.find(chunkOrdinal_); found != chunkFaults.end()) {
        fault_ = found->second;
    }
    ++chunkOrdinal_;
    const qint64 length = chunk->last - chunk->first + 1;
    if (fault_ == Fault::dropMidChunk) {
        return length / 2;
    }
    if (dropEvery > 0 && !session->complete && !session->expired) {
        const qint64 boundary = (session->kept / dropEvery + 1) * dropEvery;
        const bool dropped = std::find(session->droppedAt.begin(), session->droppedAt.end(),
                                       boundary) != session->droppedAt.end();
        if (!dropped && boundary < session->total && chunk->first < boundary &&
            chunk->last >= boundary) {
            session->droppedAt.push_back(boundary);
            return boundary - chunk->first;
        }
    }
    return std::nullopt;
}

void FakeYoutubeService::received(const RecordedRequest& head, QByteArrayView piece) {
    Session* session = sessionOf(head);
    const auto chunk = chunkOf(head);
    if (session == nullptr || !chunk || chunk->isCheck) {
        return;
    }
    chunkBytes_ += piece.size();
    if (session->complete || session->expired) {
        return;
    }
    // Only bytes that follow on from what the session holds can be kept.
    const qint64 position = chunk->first + head.bodySize;
    const qint64 expected = session->kept + session->pending.size();
    if (position <= expected && expected < position + piece.size()) {
        session->pending.append(piece.sliced(expected - position));
    }
}

void FakeYoutubeService::keep(Session& session, qint64 count) {
    if (count <= 0) {
        return;
    }
    const QByteArrayView kept(session.pending.constData(), count);
    session.digest->addData(kept);
    if (keepBytes_) {
        session.bytes.append(kept);
    }
    session.kept += count;
}

std::optional<FakeResponse> FakeYoutubeService::answer(const RecordedRequest& request) {
    if (request.path == kOpenPath && request.method == "POST") {
        const QByteArray path = kSessionPrefix + QByteArray::number(sessions_.size() + 1);
        Session& session = sessions_[path];
        session.total = request.header("x-upload-content-length").toLongLong();
        session.digest = std::make_unique<QCryptographicHash>(QCryptographicHash::Sha256);
        return FakeResponse{200, {{"Location", server_.base().toLatin1() + path}}, {}};
    }
    Session* session = sessionOf(request);
    if (session == nullptr) {
        return request.path.startsWith(kSessionPrefix) || request.path == kOpenPath
                   ? std::optional(FakeResponse::text(404, "Not Found"))
                   : std::nullopt;
    }
    const auto chunk = chunkOf(request);
    if (!chunk || chunk->total != session->total) {
        session->pending.clear();
        return FakeResponse::text(400, "Bad Content-Range");
    }
    const std::optional<Fault> fault = std::exchange(fault_, std::nullopt);
    if (fault == Fault::expireSession) {
        session->expired = true;
    }
    if (session->expired) {
        session->pending.clear();
        return FakeResponse::json(404, R"({"error":{"code":404,"message":"Not Found"}})");
    }
    if (fault == Fault::unavailable || fault == Fault::rangeless || fault == Fault::unauthorized) {
        session->pending.clear();
        if (fault == Fault::unavailable) {
            return FakeResponse::text(503, "Service Unavailable");
        }
        if (fault == Fault::unauthorized) {
            return FakeResponse::json(
                401, R"({"error":{"code":401,"message":"Invalid Credentials",)"
                     R"("errors":[{"reason":"authError","message":"Invalid Credentials"}]}})");
        }
        return FakeResponse{308, {}, {}};
    }
    if (chunk->isCheck) {
        return standing(*session);
    }
    return chunkAnswer(*session, fault);
}

FakeResponse FakeYoutubeService::chunkAnswer(Session& session, std::optional<Fault> fault) {
    keep(session, session.pending.size());
    session.pending.clear();
    if (chunkKept) {
        chunkKept(session.kept);
    }
    if (!session.complete && session.kept == session.total) {
        session.complete = true;
        session.videoIndex = static_cast<int>(videos_.size());
        videos_.push_back({.id = "video-" + QByteArray::number(videos_.size() + 1),
                           .bytes = session.bytes,
                           .sha256 = session.digest->result().toHex(),
                           .size = session.kept});
        session.bytes.clear();
    }
    if (fault == Fault::loseFinalAnswer) {
        return FakeResponse::dropped();
    }
    if (fault == Fault::rangeForFinalAnswer) {
        return rangeAnswer(session.kept);
    }
    return session.complete ? standing(session) : rangeAnswer(session.kept);
}

FakeResponse FakeYoutubeService::standing(Session& session) {
    if (session.complete) {
        const Video& video = videos_[static_cast<std::size_t>(session.videoIndex)];
        return FakeResponse::json(200, R"({"kind":"youtube#video","id":")" + video.id +
                                           R"(","status":{"privacyStatus":")" + finalPrivacy +
                                           R"("}})");
    }
    return rangeAnswer(session.kept);
}

}  // namespace orvella::test
