/*
 * Sends one GET and turns its reply into a single Finished signal: Get starts the request and the
 * time-out, and ReplyFinished stops the timer and reports either success with the decoded body or
 * failure.
 */
#include "ui/update/HttpGet.h"

#include "core/update/VersionFile.h"

#include <QNetworkProxy>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QUrl>

THttpGet::THttpGet(QObject *parent) : QObject(parent)
{
    FManager.setProxy(QNetworkProxy::NoProxy);
    FTimeout.setSingleShot(true);
    // Aborting makes the reply finish with an error, so a time-out reaches ReplyFinished as a
    // failure.
    connect(&FTimeout, &QTimer::timeout, this, [this] {
        if (FReply)
            FReply->abort();
    });
}

void THttpGet::Get(const QUrl &url, int timeoutMs)
{
    QNetworkRequest request(url);
    request.setRawHeader("Accept", "text/html, */*");
    request.setHeader(QNetworkRequest::UserAgentHeader, QByteArrayLiteral("Mozilla/3.0 (compatible; Indy Library)"));
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    QNetworkReply *reply = FManager.get(request);
    FReply = reply;
    connect(reply, &QNetworkReply::finished, this, [this, reply] { ReplyFinished(reply); });
    FTimeout.start(timeoutMs);
}

void THttpGet::ReplyFinished(QNetworkReply *reply)
{
    FTimeout.stop();
    // Deferred deletion keeps the reply readable for the rest of this method.
    reply->deleteLater();
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    // A reply without a status reads as 0, so it fails here too.
    if (reply->error() != QNetworkReply::NoError || status < 200 || status > 299) {
        emit Finished(false, QString());
        return;
    }
    emit Finished(true, DecodeReplyText(reply->readAll(), reply->rawHeader("Content-Type")));
}
