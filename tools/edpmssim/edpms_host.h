// The EDPMS host on loopback, for tests and the demo: it takes the
// workstation's connection, recognises result headers and their data lines,
// checks their form and answers each batch from a script. Every message
// received and every event goes to its log, one per line:
//   "R <text>"   a message received, its CR shown as [CR]
//   "S <text>"   a text sent
//   "E <event>"  "connected", "closed", "header unit 3 count 10",
//                "batch 1 unit 3 lines 10", "bad header: ...", "bad line: ...",
//                "time answer ACK:...", "stray ..."
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <atomic>
#include <cstdio>
#include <map>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

namespace edpmssim {

// The script, one command per line ("#" starts a comment):
//   unit <n> ack|nak|silent      the answer to every batch of unit n (default ack)
//   batch <k> ack|nak|silent     the answer to the k-th batch received (from 1)
//   batch <k> close              close the connection after the k-th batch, unanswered
//   batch <k> send <text>        send text after the k-th batch and its answer
//   header <k> send <text>       send text as soon as the k-th batch's header came
//   connect send <text>          send text on every new connection
// Texts take \r for CR, \n for LF and \\ for a backslash.
struct Script
{
    enum Answer { Ack, Nak, Silent };
    std::map<int, Answer> unitAnswer;
    std::map<int, Answer> batchAnswer;
    std::set<int> closeAfterBatch;
    std::multimap<int, QByteArray> afterBatch;
    std::multimap<int, QByteArray> afterHeader;
    std::vector<QByteArray> onConnect;

    // False with the reason for a line it does not understand.
    bool addLine(const QString& line, QString* error);
};

// The checks of the form: the reason a text is no header or no data line,
// empty when it is one.
QString headerFault(const QByteArray& message);
QString lineFault(const QByteArray& message);

class EdpmsHost
{
public:
    EdpmsHost(Script script, QString logPath);
    ~EdpmsHost();
    EdpmsHost(const EdpmsHost&) = delete;
    EdpmsHost& operator=(const EdpmsHost&) = delete;

    // Listens on 127.0.0.1:port (0 takes a free port).
    bool listen(quint16 port, QString* error);
    quint16 port() const { return port_; }

    // Serves until `stop` is set (checked every 50 ms).
    void serve(const std::atomic<bool>& stop);
    // The same on a thread of its own.
    void start();
    void stop();

    int batches() const { return batches_.load(); }

private:
    void log(char kind, const QByteArray& text);
    void onConnected();
    void onMessage(const QByteArray& message);
    void sendText(const QByteArray& text);
    void closeClient();

    Script script_;
    QString logPath_;
    FILE* logFile_ = nullptr;
    int listenFd_ = -1;
    int clientFd_ = -1;
    quint16 port_ = 0;
    QByteArray pending_;

    struct Batch
    {
        int number = 0;
        int unit = 0;
        int count = 0;
        int lines = 0;
    };
    bool inBatch_ = false;
    Batch batch_;
    std::atomic<int> batches_{0};
    bool closeRequested_ = false;

    std::atomic<bool> stopFlag_{false};
    std::thread thread_;
};

} // namespace edpmssim
