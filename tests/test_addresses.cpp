// Web addresses reach the desktop's opener exactly as stored: the real platform starts
// xdg-open with the address as its one argument, byte for byte, whatever the address holds.
// A stand-in xdg-open on the PATH writes down what it was given.
#include "frame/platform.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace lm;

class TestAddresses : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void reachTheOpenerUnchanged_data();
    void reachTheOpenerUnchanged();

private:
    QTemporaryDir m_dir;
};

void TestAddresses::initTestCase()
{
    QVERIFY(m_dir.isValid());
    QFile opener(m_dir.filePath("xdg-open"));
    QVERIFY(opener.open(QIODevice::WriteOnly));
    // Writes the number of its arguments, a newline, then its first argument as it came.
    opener.write("#!/bin/sh\nprintf '%s\\n%s' \"$#\" \"$1\" > \"$(dirname \"$0\")/request.tmp\"\n"
                 "mv \"$(dirname \"$0\")/request.tmp\" \"$(dirname \"$0\")/request\"\n");
    opener.close();
    QVERIFY(opener.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    qputenv("PATH", QFile::encodeName(m_dir.path()) + ":/usr/bin:/bin");
}

void TestAddresses::reachTheOpenerUnchanged_data()
{
    QTest::addColumn<QString>("address");
    QTest::newRow("upper-case host and percent codes")
        << QString("http://WWW.Marvolin.Example/Pok%e9dex/index.html?a=1&x=%7e");
    QTest::newRow("fragment") << QString("http://www.marvolin.example/#pokedex");
    QTest::newRow("ampersands and a quote") << QString("http://fan.example/?a=b&c=d&e='f'");
    QTest::newRow("blank and non-ASCII") << QString("http://fan.example/Pokémon évolutions");
    QTest::newRow("not a URL a parser takes") << QString("http://[bad host/x");
    QTest::newRow("shell characters") << QString("http://fan.example/$(touch x);`id`|more");
}

void TestAddresses::reachTheOpenerUnchanged()
{
    QFETCH(QString, address);
    const QString request = m_dir.filePath("request");
    QFile::remove(request);

    DesktopPlatform platform;
    platform.openAddress(nullptr, address);

    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(request), 5000);
    QFile file(request);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), "1\n" + address.toUtf8());
}

QTEST_MAIN(TestAddresses)
#include "test_addresses.moc"
