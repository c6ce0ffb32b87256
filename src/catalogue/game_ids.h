#pragma once
// Game type ids 1..35, numbered as the SetUps table in catalogue.cpp lists
// them. The same number is what the settings keep as LastGameID, the rules
// page the help opens for that game, and the number of its preview picture.

#include <cstdint>

namespace GameID {
constexpr int16_t Arena = 1;
constexpr int16_t BakersSpider = 2;
constexpr int16_t Beetle = 3;
constexpr int16_t ConeSpider = 4;
constexpr int16_t DoubleBakersSpider = 5;
constexpr int16_t DoubleFanSpider = 6;
constexpr int16_t DoubleGalaxy = 7;
constexpr int16_t DoubleKlondikeSpider = 8;
constexpr int16_t DoubleScorpion = 9;
constexpr int16_t DoubleSimon = 10;
constexpr int16_t DoubleSpidercells = 11;
constexpr int16_t DoubleSpiderette = 12;
constexpr int16_t Enigma = 13;
constexpr int16_t Epic = 14;
constexpr int16_t FanSpider = 15;
constexpr int16_t Fortune = 16;
constexpr int16_t Galaxy = 17;
constexpr int16_t KlondikeSpider = 18;
constexpr int16_t Meadow = 19;
constexpr int16_t Pendulum = 20;
constexpr int16_t Plaza = 21;
constexpr int16_t Scarab = 22;
constexpr int16_t Scorpion = 23;
constexpr int16_t SeeSawSpider = 24;
constexpr int16_t SimpleSimon = 25;
constexpr int16_t SingleSpider = 26;
constexpr int16_t Spider = 27;
constexpr int16_t Spidercells = 28;
constexpr int16_t Spiderette = 29;
constexpr int16_t SpiderOneSuit = 30;
constexpr int16_t SpiderTwoSuit = 31;
constexpr int16_t StrippedSpider = 32;
constexpr int16_t VerticalScorpion = 33;
constexpr int16_t VerticalSpider = 34;
constexpr int16_t WillOTheWisp = 35;
}

constexpr int16_t FirstGameID = GameID::Arena;
constexpr int16_t LastGameID = GameID::WillOTheWisp;
