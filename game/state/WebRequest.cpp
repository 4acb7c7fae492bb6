/*
 * Runs a single HTTP request through a curl easy handle inside a multi handle. The constructor
 * only sets the transfer up; each Poll moves it on, while curl hands received bytes to Write,
 * which appends them to the result. Finish records the outcome, and from then on Poll returns true
 * at once. A fake set before construction bypasses curl; the fake and the request count are shared
 * by all requests.
 */
#include "game/state/WebRequest.h"

#include <curl/curl.h>

#include <utility>

namespace {

struct FakeState {
    WebRequest::Fake fake;
    long started = 0;
};

FakeState& State() {
    static FakeState s;
    return s;
}

bool CurlReady() {
    static const bool ready = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    return ready;
}

}  // namespace

void WebRequest::SetFake(Fake fake) { State().fake = std::move(fake); }

long WebRequest::StartedCount() { return State().started; }

WebRequest::WebRequest(const std::string& address) : url(address) {
    ++State().started;
    if (State().fake) {
        faked = true;
        return;
    }
    if (!CurlReady()) {
        Finish(false, "the HTTP client did not start");
        return;
    }
    easy = curl_easy_init();
    multi = curl_multi_init();
    if (!easy || !multi) {
        Finish(false, "the HTTP client did not start");
        return;
    }
    curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_TIMEOUT, WEB_TIMEOUT_SECONDS);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &WebRequest::Write);
    // curl keeps this pointer for Write, so the object has to stay at one address while the
    // transfer runs.
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, this);
    if (curl_multi_add_handle(multi, easy) != CURLM_OK) Finish(false, "the HTTP client did not start");
}

WebRequest::~WebRequest() {
    // libcurl wants the easy handle taken out of the multi handle before either is cleaned up.
    if (multi && easy) curl_multi_remove_handle(multi, easy);
    if (easy) curl_easy_cleanup(easy);
    if (multi) curl_multi_cleanup(multi);
}

size_t WebRequest::Write(char* data, size_t size, size_t count, void* self) {
    static_cast<WebRequest*>(self)->res.body.append(data, size * count);
    // Any other count would make curl abort the transfer with a write error.
    return size * count;
}

void WebRequest::Finish(bool ok, std::string error) {
    done = true;
    res.ok = ok;
    res.error = ok ? std::string() : std::move(error);
}

bool WebRequest::Poll() {
    // Also covers a constructor that failed, where multi may be null.
    if (done) return true;
    if (faked) {
        res = State().fake ? State().fake(url) : Result{false, "the stand-in network went away", ""};
        done = true;
        return true;
    }
    int running = 0;
    if (curl_multi_perform(multi, &running) != CURLM_OK) {
        Finish(false, "the HTTP client failed");
        return true;
    }
    int left = 0;
    while (CURLMsg* msg = curl_multi_info_read(multi, &left)) {
        if (msg->msg != CURLMSG_DONE || msg->easy_handle != easy) continue;
        CURLcode code = msg->data.result;
        if (code != CURLE_OK) {
            // curl's own message would name the host; the code's text does not.
            Finish(false, curl_easy_strerror(code));
            return true;
        }
        long status = 0;
        curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
        // A redirect counts as success, since 302 is below 400; after an error status the body
        // received is still kept.
        if (status >= 400)
            Finish(false, "HTTP " + std::to_string(status));
        else
            Finish(true, "");
        return true;
    }
    return false;
}
