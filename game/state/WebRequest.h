#pragma once
// One HTTP GET in flight over libcurl, advanced without blocking by Poll once a frame on the main
// thread. Only http and https are fetched; redirects are not followed. The error text never names
// the server, so it can be logged.
#include <functional>
#include <string>

typedef void CURL;
typedef void CURLM;

class WebRequest {
public:
    struct Result {
        bool ok = false;
        std::string error;  // empty when ok
        std::string body;
    };
    // Stands in for the network: every request finishes at its first Poll with fake(url).
    using Fake = std::function<Result(const std::string& url)>;

    static constexpr long WEB_TIMEOUT_SECONDS = 30;

    explicit WebRequest(const std::string& url);
    ~WebRequest();
    WebRequest(const WebRequest&) = delete;
    WebRequest& operator=(const WebRequest&) = delete;

    // True once the request has finished, either way.
    bool Poll();
    bool Done() const { return done; }
    const Result& result() const { return res; }

    // An empty fake restores the network. For tests.
    static void SetFake(Fake fake);
    // Requests made in this run, faked or not.
    static long StartedCount();

private:
    static size_t Write(char* data, size_t size, size_t count, void* self);
    void Finish(bool ok, std::string error);

    std::string url;
    CURL* easy = nullptr;
    CURLM* multi = nullptr;
    bool faked = false;
    bool done = false;
    Result res;
};
