// One simulated sensor on the bench: commands go in as frames, replies come
// out joined, and the clock only moves when the test moves it.
#pragma once

#include "protocol/sensor_frame.h"
#include "sensorsim/scenario.h"
#include "sensorsim/simulated_sensor.h"

#include <QByteArray>
#include <gtest/gtest.h>

class SensorBench
{
public:
    explicit SensorBench(int sensorNo = 1, ztx::sim::SensorModel model = {}) : sensor(sensorNo, std::move(model)) {}

    // The whole reply to `text`, empty when nothing came back.
    QByteArray send(QByteArrayView text) { return outgoing(text).datagrams.join(); }

    ztx::sim::Outgoing outgoing(QByteArrayView text)
    {
        return sensor.receive(SensorCommandFrame::build(sensor.sensorNo(), text), nowMs);
    }

    bool acknowledged(QByteArrayView text)
    {
        const QByteArray reply = send(text);
        return SensorReplyFrame::isAck(reply.constData(), reply.size(), sensor.sensorNo());
    }

    void sendAll(std::initializer_list<const char*> texts)
    {
        for (const char* text : texts)
            ASSERT_TRUE(acknowledged(text)) << text;
    }

    void set(const char* line)
    {
        QString error;
        const QList<QByteArray> words = QByteArray(line).split(' ');
        ASSERT_TRUE(ztx::sim::applySetting(sensor, words, nowMs, &error)) << error.toStdString();
    }

    void wait(qint64 ms) { nowMs += ms; }

    ztx::sim::SimulatedSensor sensor;
    qint64 nowMs = 1000;
};

inline ztx::sim::SensorModel sensorModel(int family, int highestMass)
{
    ztx::sim::SensorModel model;
    model.dacFamily = family;
    model.highestMass = highestMass;
    return model;
}
