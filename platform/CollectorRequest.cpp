/*
 * Turns a JSON text into a signed, compressed POST for the collector. The helpers share no state,
 * so each request stands alone. A compression failure leaves make() as a runtime_error.
 */
#include "platform/CollectorRequest.h"

#include <stdexcept>

#include <zlib.h>

#include "platform/Digest.h"

HttpRequest CollectorRequest::make(const AnalyticsSettings& settings, std::string_view route, std::string_view json,
                                   std::chrono::milliseconds timeout) {
    HttpRequest request;
    request.method = HttpRequest::Method::Post;
    request.url = settings.url(route);
    request.body = gzip(json);
    request.contentType = "application/json";
    // The signature covers the compressed bytes, so the body has to be final before this line and
    // unchanged after it.
    request.headers = {"Content-Encoding: gzip", "Authorization: " + sign(request.body, settings.secretKey)};
    request.timeout = timeout;
    request.tls.extraCaFile = settings.extraCaFile;
    return request;
}

std::string CollectorRequest::gzip(std::string_view bytes) {
    z_stream z{};
    // 15 window bits + 16: a gzip wrapper rather than a bare zlib stream.
    if (deflateInit2(&z, Z_DEFAULT_COMPRESSION, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        throw std::runtime_error("gzip: cannot start");
    // Sized for the worst case, so that a single deflate call can finish the stream.
    std::string out(deflateBound(&z, static_cast<uLong>(bytes.size())) + 32, '\0');
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
    z.avail_in = static_cast<uInt>(bytes.size());
    z.next_out = reinterpret_cast<Bytef*>(out.data());
    z.avail_out = static_cast<uInt>(out.size());
    const int rc = deflate(&z, Z_FINISH);
    out.resize(z.total_out);
    deflateEnd(&z);
    // Checked only after deflateEnd, so that zlib's memory is released before the throw.
    if (rc != Z_STREAM_END) throw std::runtime_error("gzip: cannot compress");
    return out;
}

std::string CollectorRequest::sign(std::string_view bytes, std::string_view secretKey) {
    // The digest is a temporary that lives until the whole expression ends, long enough for the
    // view of it to be encoded.
    return Digest::base64Encode(Digest::view(Digest::hmacSha256(secretKey, bytes)));
}
