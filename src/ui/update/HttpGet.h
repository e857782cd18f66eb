#pragma once

#include <QNetworkAccessManager>
#include <QObject>
#include <QPointer>
#include <QTimer>

class QNetworkReply;
class QUrl;

// One GET of a text file over plain HTTP, as the update check asks for it: the request headers
// Accept "text/html, */*" and the client's User-Agent, no proxy, and redirects not followed.
// A request fails on a network error, on any status other than 2xx (a redirect too) and when
// the whole exchange takes longer than its time-out, so that a server that accepts and never
// answers cannot hold the program. Finished follows once per Get, never within it.
class THttpGet : public QObject {
    Q_OBJECT
public:
    explicit THttpGet(QObject *parent = nullptr);

    void Get(const QUrl &url, int timeoutMs);

signals:
    // text: the body decoded by the reply's character set; empty when the request failed.
    void Finished(bool ok, const QString &text);

private:
    void ReplyFinished(QNetworkReply *reply);

    QNetworkAccessManager FManager;
    QPointer<QNetworkReply> FReply;
    QTimer FTimeout;
};
