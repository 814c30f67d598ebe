#include "devices/plant/plant_model.h"

#include "common/tests/case_names.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <limits>
#include <string>

using namespace zanto;

TEST(PlantStep, HundredWattsFromTwentyFive)
{
    float T = 25.0f;
    T = plantStep(T, 100.0f, 25.0f);
    EXPECT_FLOAT_EQ(T, 30.0f);
    EXPECT_EQ(formatTenths(T), "30.0");
    T = plantStep(T, 100.0f, 25.0f);
    EXPECT_FLOAT_EQ(T, 34.75f);
    for (int i = 0; i < 2000; ++i)
        T = plantStep(T, 100.0f, 25.0f);
    EXPECT_NEAR(T, 125.0f, 1e-3);
}

TEST(PlantStep, NoPowerStaysAtAmbientAndFullPowerReachesTaPlus255)
{
    float T = 25.0f;
    for (int i = 0; i < 100; ++i)
        T = plantStep(T, 0.0f, 25.0f);
    EXPECT_EQ(T, 25.0f);
    for (int i = 0; i < 2000; ++i)
        T = plantStep(T, 255.0f, 25.0f);
    EXPECT_NEAR(T, 280.0f, 1e-3);
}

TEST(PlantSensor, Bytes)
{
    EXPECT_EQ(sensorByte(300.0f), 255);
    EXPECT_EQ(sensorByte(255.5f), 255);
    EXPECT_EQ(sensorByte(255.0f), 255);
    EXPECT_EQ(sensorByte(25.9f), 25);
    EXPECT_EQ(sensorByte(0.0f), 0);
    EXPECT_EQ(sensorByte(-0.1f), std::nullopt);
    EXPECT_EQ(sensorByte(std::numeric_limits<float>::quiet_NaN()), std::nullopt);
}

struct ColourCase {
    float value;
    Rgb colour;
};

// "50.1" gives 50Dot1, "-10" Minus10.
std::string valueName(const ::testing::TestParamInfo<ColourCase> &info)
{
    char value[32];
    std::snprintf(value, sizeof value, "%g", static_cast<double>(info.param.value));
    return test::spelled(value);
}

class OilColour : public ::testing::TestWithParam<ColourCase> {};
TEST_P(OilColour, LastThresholdThatHoldsDecides)
{
    EXPECT_EQ(oilColour(GetParam().value), GetParam().colour) << GetParam().value;
}
INSTANTIATE_TEST_SUITE_P(
    Thresholds, OilColour,
    ::testing::Values(ColourCase{-10, {0, 0, 255}}, ColourCase{50, {0, 0, 255}},
                      ColourCase{50.1f, {0, 255, 255}}, ColourCase{100, {0, 255, 255}},
                      ColourCase{100.1f, {0, 255, 0}}, ColourCase{150, {0, 255, 0}},
                      ColourCase{150.1f, {255, 255, 0}}, ColourCase{200, {255, 255, 0}},
                      ColourCase{200.1f, {255, 128, 0}}, ColourCase{250, {255, 128, 0}},
                      ColourCase{250.1f, {255, 0, 0}}, ColourCase{1000, {255, 0, 0}}),
    valueName);

class CoilColour : public ::testing::TestWithParam<ColourCase> {};
TEST_P(CoilColour, RedGrowsWithPower)
{
    EXPECT_EQ(coilColour(GetParam().value), GetParam().colour) << GetParam().value;
}
INSTANTIATE_TEST_SUITE_P(
    Thresholds, CoilColour,
    ::testing::Values(ColourCase{-5, {0, 0, 0}}, ColourCase{25, {0, 0, 0}},
                      ColourCase{25.5f, {64, 0, 0}}, ColourCase{50, {64, 0, 0}},
                      ColourCase{51, {128, 0, 0}}, ColourCase{100, {128, 0, 0}},
                      ColourCase{101, {192, 0, 0}}, ColourCase{150, {192, 0, 0}},
                      ColourCase{151, {255, 0, 0}}, ColourCase{255, {255, 0, 0}}),
    valueName);

TEST(PlantFormat, OneDecimal)
{
    EXPECT_EQ(formatTenths(25.0f), "25.0");
    EXPECT_EQ(formatTenths(127.5f), "127.5");
    EXPECT_EQ(formatTenths(0.0f), "0.0");
    EXPECT_EQ(formatTenths(0.25f), "0.3");   // an exact half goes up
    EXPECT_EQ(formatTenths(34.75f), "34.8");
    EXPECT_EQ(formatTenths(-3.25f), "-3.3");
    EXPECT_EQ(formatTenths(-0.04f), "0.0");
    EXPECT_EQ(formatTenths(1234567.0f), "1234567.0");
    EXPECT_EQ(formatTenths(99.96f), "100.0");
}

struct ReadingCase {
    const char *text;
    std::optional<double> value;
};

class NumericReading : public ::testing::TestWithParam<ReadingCase> {};
TEST_P(NumericReading, Reads)
{
    const auto reading = numericReading(GetParam().text);
    ASSERT_EQ(reading.has_value(), GetParam().value.has_value()) << GetParam().text;
    if (reading) {
        EXPECT_DOUBLE_EQ(*reading, *GetParam().value) << GetParam().text;
    }
}
INSTANTIATE_TEST_SUITE_P(
    Texts, NumericReading,
    ::testing::Values(ReadingCase{"", 0.0}, ReadingCase{"abc", 0.0}, ReadingCase{"12.5", 12.5},
                      ReadingCase{"  12", 12.0}, ReadingCase{"1 2", 12.0},
                      ReadingCase{"-3", -3.0}, ReadingCase{"+7", 7.0}, ReadingCase{"3x", 3.0},
                      ReadingCase{"0.5.5", 0.5}, ReadingCase{".5", 0.5}, ReadingCase{".", 0.0},
                      ReadingCase{"-", 0.0}, ReadingCase{"1e3", 1000.0},
                      ReadingCase{"2.5E-1", 0.25}, ReadingCase{"1e", 1.0},
                      ReadingCase{"1e+", 1.0}, ReadingCase{"1000000", 1e6},
                      ReadingCase{"-1000000", -1e6}, ReadingCase{"1000000.1", std::nullopt},
                      ReadingCase{"1e39", std::nullopt}, ReadingCase{"1e400", std::nullopt},
                      ReadingCase{"inf", std::nullopt}, ReadingCase{"-Infinity", std::nullopt},
                      ReadingCase{"NaN", std::nullopt},
                      ReadingCase{"99999999999999999999999999999999999999999999", std::nullopt}),
    test::CaseText<&ReadingCase::text>());

TEST(PlantModelExchange, AnswersTheHeaterByteWithTheSensorByte)
{
    PlantModel plant;
    plant.external = true;
    const auto reply = plant.exchange("0000000001100100");
    EXPECT_EQ(plant.heater, 0x64);
    EXPECT_EQ(plant.P, 100.0f);
    ASSERT_TRUE(reply);
    EXPECT_EQ(*reply, "0001100101100100"); // 25 = 19H
    EXPECT_EQ(plant.sensor, 25);
}

TEST(PlantModelExchange, ForeignTextIsAZeroHeaterByte)
{
    PlantModel plant;
    plant.external = true;
    plant.P = 40;
    plant.T = 300;
    const auto reply = plant.exchange("copied sentence");
    EXPECT_EQ(plant.P, 0.0f);
    ASSERT_TRUE(reply);
    EXPECT_EQ(*reply, "1111111100000000");
}

TEST(PlantModelExchange, BelowZeroTakesThePowerButSendsNothing)
{
    PlantModel plant;
    plant.external = true;
    plant.sensor = 7;
    plant.T = -0.5f;
    EXPECT_EQ(plant.exchange("0000000000000011"), std::nullopt);
    EXPECT_EQ(plant.P, 3.0f);
    EXPECT_EQ(plant.sensor, 7);
}

TEST(PlantModelManual, ButtonsStayWithinTheirLimitsAndOnlyActInManualMode)
{
    PlantModel plant;
    plant.lower();
    EXPECT_EQ(plant.P, 0.0f);
    plant.raise();
    EXPECT_EQ(plant.P, 1.0f);
    plant.P = 255;
    plant.raise();
    EXPECT_EQ(plant.P, 255.0f);
    plant.P = 254.5f;
    plant.raise();
    EXPECT_EQ(plant.P, 255.0f);
    plant.P = 0.5f;
    plant.lower();
    EXPECT_EQ(plant.P, 0.0f);
    // Powers typed beyond the limits by hand: each button brings them within.
    plant.P = 300;
    plant.raise();
    EXPECT_EQ(plant.P, 255.0f);
    plant.P = -20;
    plant.lower();
    EXPECT_EQ(plant.P, 0.0f);

    plant.external = true;
    plant.P = 100;
    plant.raise();
    plant.lower();
    plant.powerTextChanged("7");
    EXPECT_EQ(plant.P, 100.0f);
}

TEST(PlantModelManual, TypedValues)
{
    PlantModel plant;
    plant.powerTextChanged("12.5");
    EXPECT_EQ(plant.P, 12.5f);
    plant.powerTextChanged("-20");
    EXPECT_EQ(plant.P, -20.0f) << "a negative power typed by hand is allowed";
    plant.powerTextChanged("abc");
    EXPECT_EQ(plant.P, 0.0f);
    plant.ambientTextChanged("-5");
    EXPECT_EQ(plant.Ta, -5.0f);
    plant.external = true;
    plant.ambientTextChanged("30");
    EXPECT_EQ(plant.Ta, 30.0f) << "the ambient box works in both modes";
}

TEST(PlantModelManual, HugeOrInfiniteTextsLeaveTheLastGoodValueAndTStaysFinite)
{
    PlantModel plant;
    plant.powerTextChanged("200");
    plant.ambientTextChanged("20");
    for (const char *text : {"1e39", "inf", "-inf", "nan", "1e7", "1e400"}) {
        plant.powerTextChanged(text);
        plant.ambientTextChanged(text);
        EXPECT_EQ(plant.P, 200.0f) << text;
        EXPECT_EQ(plant.Ta, 20.0f) << text;
    }
    plant.powerTextChanged("1000000");
    plant.ambientTextChanged("-1000000");
    for (int i = 0; i < 5000; ++i) {
        plant.step();
        ASSERT_TRUE(std::isfinite(plant.T)) << i;
    }
    EXPECT_NEAR(plant.T, 0.0f, 1.0f);
}

// The window rests while a step leaves T as it was: that must hold at ambient without power, and
// must end in the float's own steady state after heating or cooling rather than never.
TEST(PlantModelManual, AStepSaysWhetherItChangedTheTemperature)
{
    struct Case {
        const char *what;
        float T, P, Ta;
    };
    for (const Case c : {Case{"at ambient, no power", 25.0f, 0.0f, 25.0f},
                         Case{"heating from 25 with 100 W", 25.0f, 100.0f, 25.0f},
                         Case{"cooling from 280 without power", 280.0f, 0.0f, 25.0f},
                         Case{"below zero", 5.0f, 0.0f, -40.0f}}) {
        PlantModel plant;
        plant.T = c.T;
        plant.P = c.P;
        plant.Ta = c.Ta;
        int steps = 0;
        while (plant.step()) {
            ASSERT_LT(++steps, 20000) << c.what << ": never comes to rest";
        }
        EXPECT_NEAR(plant.T, c.Ta + c.P, 0.001f) << c.what;
        const float rested = plant.T;
        EXPECT_FALSE(plant.step()) << c.what;
        EXPECT_EQ(plant.T, rested) << c.what;
        plant.P += 1.0f;
        EXPECT_TRUE(plant.step()) << c.what << ": a change of power wakes it";
    }
}

TEST(PlantGraph, ScaleAndSweep)
{
    EXPECT_DOUBLE_EQ(graphY(25.0f, 200.0), 175.0); // one eighth of the height from the bottom
    EXPECT_DOUBLE_EQ(graphY(200.0f, 160.0), 0.0);
    EXPECT_DOUBLE_EQ(graphY(0.0f, 160.0), 160.0);
    EXPECT_DOUBLE_EQ(graphX(250, 500.0), 250.0);
    EXPECT_DOUBLE_EQ(graphX(500, 400.0), 400.0);

    PlantModel plant;
    for (int i = 0; i < 500; ++i)
        EXPECT_FALSE(plant.advanceGraph());
    EXPECT_EQ(plant.n, 500);
    EXPECT_TRUE(plant.advanceGraph()) << "the point at n = 500 ends the sweep";
    EXPECT_EQ(plant.n, 0);
}
