/*
 * Fetches one address with a blocking GET and gathers the body in memory, up to a cap.
 * downloadFile looks up the WinHTTP functions, opens session, connection and request in that
 * order, and accepts nothing but status 200 before it reads. The read loop publishes its count
 * through the watch and looks there for a stop request. The outcome is told by the flags of
 * Download: ok, tooLarge or stopped, and with none of them set, problem holds the text for the
 * user.
 */
#include "shell/downloads/http_download.h"

#include <windows.h>
#include <winhttp.h>

#include "calendar/numerals_and_names.h"
#include "shell/platform/system_library.h"
#include "shell/state/window_state.h"

namespace {

// Milliseconds: name look-up, connection, sending, each wait for data.
constexpr int ResolveTimeout = 10000;
constexpr int ConnectTimeout = 10000;
constexpr int SendTimeout = 10000;
constexpr int ReceiveTimeout = 15000;
constexpr DWORD HttpOk = 200;
constexpr DWORD FirstRedirectStatus = 300;
constexpr DWORD LastRedirectStatus = 399;
// The most that one pass of the read loop takes, and the size of its buffer on the thread's stack.
constexpr DWORD ReadChunk = 16384;
// Socket errors that some WinHTTP implementations (Wine's) pass on as they are.
constexpr DWORD SocketTimedOut = 10060;           // WSAETIMEDOUT
constexpr DWORD SocketConnectionRefused = 10061;  // WSAECONNREFUSED

// The WinHTTP functions, looked up for each download (on its own thread)
// from winhttp.dll, which the program loads only when it first downloads.
struct WinHttp {
  // decltype takes just the type from the header's declaration, so naming the functions here does
  // not link the program to winhttp.dll.
  decltype(&WinHttpOpen) open;
  decltype(&WinHttpCloseHandle) closeHandle;
  decltype(&WinHttpSetTimeouts) setTimeouts;
  decltype(&WinHttpSetOption) setOption;
  decltype(&WinHttpConnect) connect;
  decltype(&WinHttpOpenRequest) openRequest;
  decltype(&WinHttpSendRequest) sendRequest;
  decltype(&WinHttpReceiveResponse) receiveResponse;
  decltype(&WinHttpQueryHeaders) queryHeaders;
  decltype(&WinHttpQueryDataAvailable) queryDataAvailable;
  decltype(&WinHttpReadData) readData;

  // One missing function refuses the whole table, so downloadFile can call through the pointers
  // without testing them one by one.
  bool complete() const {
    return open && closeHandle && setTimeouts && setOption && connect && openRequest && sendRequest &&
           receiveResponse && queryHeaders && queryDataAvailable && readData;
  }
};

WinHttp winHttp() {
  HMODULE library = loadSystemLibrary(L"winhttp.dll");
  WinHttp f{};
  f.open = systemFunction<decltype(f.open)>(library, "WinHttpOpen");
  f.closeHandle = systemFunction<decltype(f.closeHandle)>(library, "WinHttpCloseHandle");
  f.setTimeouts = systemFunction<decltype(f.setTimeouts)>(library, "WinHttpSetTimeouts");
  f.setOption = systemFunction<decltype(f.setOption)>(library, "WinHttpSetOption");
  f.connect = systemFunction<decltype(f.connect)>(library, "WinHttpConnect");
  f.openRequest = systemFunction<decltype(f.openRequest)>(library, "WinHttpOpenRequest");
  f.sendRequest = systemFunction<decltype(f.sendRequest)>(library, "WinHttpSendRequest");
  f.receiveResponse = systemFunction<decltype(f.receiveResponse)>(library, "WinHttpReceiveResponse");
  f.queryHeaders = systemFunction<decltype(f.queryHeaders)>(library, "WinHttpQueryHeaders");
  f.queryDataAvailable = systemFunction<decltype(f.queryDataAvailable)>(library, "WinHttpQueryDataAvailable");
  f.readData = systemFunction<decltype(f.readData)>(library, "WinHttpReadData");
  return f;
}

// Owns one WinHTTP handle and closes it at the end of its scope; a null handle is held but not
// closed. It cannot be copied, since two owners would close the same handle twice. It keeps a
// reference to the function table, which must therefore outlive it.
class Handle {
 public:
  Handle(const WinHttp& api, HINTERNET h) : api_(api), h_(h) {}
  ~Handle() {
    if (h_ != nullptr) api_.closeHandle(h_);
  }
  Handle(const Handle&) = delete;
  Handle& operator=(const Handle&) = delete;
  HINTERNET get() const { return h_; }

 private:
  const WinHttp& api_;
  HINTERNET h_;
};

// Turns an error code into a sentence for the user. The caller passes GetLastError at once, before
// another call can replace the code.
std::u16string networkProblem(DWORD error) {
  switch (error) {
    case ERROR_WINHTTP_TIMEOUT:
    case SocketTimedOut: return u"The server did not answer in time.";
    case ERROR_WINHTTP_NAME_NOT_RESOLVED: return u"The server's name could not be found.";
    case ERROR_WINHTTP_CANNOT_CONNECT:
    case SocketConnectionRefused: return u"The server could not be reached.";
    case ERROR_WINHTTP_CONNECTION_ERROR: return u"The connection to the server was broken.";
    // The certificate and secure channel errors share one message, as the user's outcome is the
    // same: no connection was made.
    case ERROR_WINHTTP_SECURE_FAILURE:
    case ERROR_WINHTTP_SECURE_CHANNEL_ERROR:
    case ERROR_WINHTTP_SECURE_INVALID_CA:
    case ERROR_WINHTTP_SECURE_INVALID_CERT:
    case ERROR_WINHTTP_SECURE_CERT_DATE_INVALID:
    case ERROR_WINHTTP_SECURE_CERT_CN_INVALID:
    case ERROR_WINHTTP_SECURE_CERT_REVOKED:
    case ERROR_WINHTTP_SECURE_CERT_REV_FAILED:
    case ERROR_WINHTTP_SECURE_CERT_WRONG_USAGE:
      return u"The server's certificate is not trusted by this computer, so the secure "
             u"connection was not made.";
    // Other codes show their number: a missing winhttp.dll function arrives as ERROR_MOD_NOT_FOUND
    // and reads "The download failed (error 126)."
    default: return u"The download failed (error " + itow(static_cast<int32_t>(error)) + u").";
  }
}

Download failed(std::u16string problem) {
  Download d;
  d.problem = std::move(problem);
  return d;
}

// A redirect WinHTTP did not follow (to plain http, or any from a loopback
// address) reaches here as its status.
bool isRedirect(DWORD status) { return status >= FirstRedirectStatus && status <= LastRedirectStatus; }

// Gives -1 when the length cannot be read, as for a chunked response without that header. The
// progress text then leaves out the total, because it shows one only above zero.
int64_t announcedLength(const WinHttp& api, HINTERNET request) {
  DWORD length = 0;
  DWORD size = sizeof length;
  if (!api.queryHeaders(request, WINHTTP_QUERY_CONTENT_LENGTH | WINHTTP_QUERY_FLAG_NUMBER,
                        WINHTTP_HEADER_NAME_BY_INDEX, &length, &size, WINHTTP_NO_HEADER_INDEX)) {
    return -1;
  }
  return length;
}

// Leaves problem empty and carries no bytes, so a caller has to look at stopped before it shows a
// problem.
Download stoppedDownload() {
  Download d;
  d.stopped = true;
  return d;
}

}  // namespace

Download downloadFile(const UpdateAddress& address, size_t cap, TransferWatch& watch) {
  // Declared before the handles, so it is destroyed after them: request, connection and session
  // close in that order, each through this table.
  const WinHttp api = winHttp();
  if (!api.complete()) return failed(networkProblem(ERROR_MOD_NOT_FOUND));
  Handle session(api, api.open(L"Velmora", WINHTTP_ACCESS_TYPE_DEFAULT_PROXY, WINHTTP_NO_PROXY_NAME,
                               WINHTTP_NO_PROXY_BYPASS, 0));
  if (session.get() == nullptr) return failed(networkProblem(GetLastError()));
  api.setTimeouts(session.get(), ResolveTimeout, ConnectTimeout, SendTimeout, ReceiveTimeout);
  // A plain http address is a loopback one; it is never left for another.
  DWORD redirects = address.secure ? WINHTTP_OPTION_REDIRECT_POLICY_DISALLOW_HTTPS_TO_HTTP
                                   : WINHTTP_OPTION_REDIRECT_POLICY_NEVER;
  // Set on the session before any request is opened, so that the request takes over the policy.
  api.setOption(session.get(), WINHTTP_OPTION_REDIRECT_POLICY, &redirects, sizeof redirects);
  Handle connection(api, api.connect(session.get(), wide(address.host).c_str(), address.port, 0));
  if (connection.get() == nullptr) return failed(networkProblem(GetLastError()));
  Handle request(
      api, api.openRequest(connection.get(), L"GET", wide(address.path).c_str(), nullptr, WINHTTP_NO_REFERER,
                           WINHTTP_DEFAULT_ACCEPT_TYPES, address.secure ? WINHTTP_FLAG_SECURE : 0));
  if (request.get() != nullptr) {
    // Set on the request as well: the wait for the response's first byte is
    // a time-out of its own.
    api.setTimeouts(request.get(), ResolveTimeout, ConnectTimeout, SendTimeout, ReceiveTimeout);
    DWORD responseWait = ReceiveTimeout;
    api.setOption(request.get(), WINHTTP_OPTION_RECEIVE_RESPONSE_TIMEOUT, &responseWait, sizeof responseWait);
  }
  // The conditions stop at the first step that failed, so a null request is never sent and an
  // unsent one is not waited for.
  if (request.get() == nullptr ||
      !api.sendRequest(request.get(), WINHTTP_NO_ADDITIONAL_HEADERS, 0, WINHTTP_NO_REQUEST_DATA, 0, 0, 0) ||
      !api.receiveResponse(request.get(), nullptr)) {
    return failed(networkProblem(GetLastError()));
  }
  DWORD status = 0;
  DWORD size = sizeof status;
  // The number flag makes WinHTTP write the status as a DWORD instead of text, which is why size
  // is that of a DWORD.
  if (!api.queryHeaders(request.get(), WINHTTP_QUERY_STATUS_CODE | WINHTTP_QUERY_FLAG_NUMBER,
                        WINHTTP_HEADER_NAME_BY_INDEX, &status, &size, WINHTTP_NO_HEADER_INDEX)) {
    return failed(networkProblem(GetLastError()));
  }
  if (isRedirect(status)) {
    return failed(
        u"The server sent the download on to another address, which was not followed "
        u"(HTTP status " +
        itow(static_cast<int32_t>(status)) + u").");
  }
  // Other successes such as 204 or 206 are refused too, since the reading below expects one
  // complete body.
  if (status != HttpOk) {
    return failed(u"The server has no calendar data at that address (HTTP status " +
                  itow(static_cast<int32_t>(status)) + u").");
  }
  // Published before the first byte is counted; until here the watch keeps its initial -1.
  watch.expected = announcedLength(api, request.get());
  Download d;
  char buffer[ReadChunk];
  for (;;) {
    // Looked at once per pass. A stop that comes during a wait is seen when the wait ends, so the
    // thread can outlast the request to stop for a while.
    if (watch.stop) return stoppedDownload();
    // Waits for some data and takes what is there, so that a trickle shows
    // as progress and a request to stop is seen between its bytes.
    DWORD available = 0;
    if (!api.queryDataAvailable(request.get(), &available)) {
      return failed(networkProblem(GetLastError()));
    }
    if (available == 0) break;
    DWORD read = 0;
    // Never asks for more than the buffer holds: with 40000 bytes ready, this pass asks for 16384
    // and leaves the rest to later ones.
    if (!api.readData(request.get(), buffer, available < ReadChunk ? available : ReadChunk, &read)) {
      return failed(networkProblem(GetLastError()));
    }
    if (read == 0) break;
    d.bytes.append(buffer, read);
    watch.received = static_cast<int64_t>(d.bytes.size());
    // Tested after the append, so bytes may pass the cap by up to one chunk. Exactly cap bytes are
    // still accepted. The cap is held against what arrived, whatever length the server announced.
    if (d.bytes.size() > cap) {
      d.tooLarge = true;
      return d;
    }
  }
  // Reached only when the response has ended; the earlier returns leave ok false.
  d.ok = true;
  return d;
}
