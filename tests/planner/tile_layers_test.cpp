#include "planner/tile_layers.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "base/text_ids.h"

namespace {

using testing::ElementsAre;
using testing::IsEmpty;

TEST(TileLayers, TheirServersAreKnownFromTheirAddresses) {
  EXPECT_THAT(TileOrigins("https://tile.openstreetmap.org/{z}/{x}/{y}.png"),
              ElementsAre("https://tile.openstreetmap.org"));
  EXPECT_THAT(TileOrigins("HTTP://LocalHost:8080/{z}/{x}/{y}"),
              ElementsAre("http://localhost:8080"));
  EXPECT_THAT(
      TileOrigins("https://{s}.tile.example/{z}/{x}/{y}.png?key=1;2"),
      ElementsAre("https://a.tile.example", "https://b.tile.example", "https://c.tile.example"));
  EXPECT_THAT(TileOrigins("https://tile.example/{s}/wmts?row={y}&column={x}&matrix={z}"),
              ElementsAre("https://tile.example"));
  // A port that goes without saying is not said by who asks.
  EXPECT_THAT(TileOrigins("https://a.example:443/{z}/{x}/{y}"), ElementsAre("https://a.example"));
  EXPECT_THAT(TileOrigins("http://a.example:80/{z}/{x}/{y}"), ElementsAre("http://a.example"));
  EXPECT_THAT(TileOrigins("http://a.example:443/{z}/{x}/{y}"), ElementsAre("http://a.example:443"));
}

TEST(TileLayers, WhatCannotBeAskedHasNone) {
  for (const char* const address : {
           "",
           "tile.example/{z}/{x}/{y}",
           "ftp://tile.example/{z}/{x}/{y}",
           "file:///etc/{z}/{x}/{y}",
           "https://tile.example/{z}/{x}",
           "https://tile.example/{x}/{y}",
           "https://tile.example/{z}/{y}",
           "https://{z}.example/{x}/{y}",
           "https://{z}.example/{z}/{x}/{y}",
           "https://tile.example/{z}/{x}/{y}{r}.png",
           "https://tile.example/{z}/{x}/{y}}",
           "https:///{z}/{x}/{y}",
           "https://user:secret@tile.example/{z}/{x}/{y}",
           "https://tile.example:/{z}/{x}/{y}",
           "https://tile.example:0/{z}/{x}/{y}",
           "https://tile.example:65536/{z}/{x}/{y}",
           "https://tile_server.example/{z}/{x}/{y}",
           "https://tile..example/{z}/{x}/{y}",
           // Would be a rule of its own in the page's policy.
           "https://tile.example; script-src */{z}/{x}/{y}",
           "https://*/{z}/{x}/{y}",
           "https://'self'/{z}/{x}/{y}",
           "https://tile.example/{z}/{x}/{y} .png",
           "https://tile.example/{z}/{x}/{y}#top",
           "https://tile.example\\{z}/{x}/{y}",
           "https://tile.example/{z}/{x}/{y}\u00E9",
       })
    EXPECT_THAT(TileOrigins(address), IsEmpty()) << address;
}

TEST(TileLayers, AFaultIsNamed) {
  const MapLayer good{"Streets", "https://tile.example/{z}/{x}/{y}.png", "", 0, 22};
  EXPECT_EQ(FaultOfLayer(good), 0u);
  EXPECT_EQ(FaultOfLayer(SuggestedLayer()), 0u);
  MapLayer layer = good;
  layer.name = "";
  EXPECT_EQ(FaultOfLayer(layer), kTextMapLayerName);
  layer.name = " Streets";
  EXPECT_EQ(FaultOfLayer(layer), kTextMapLayerName);
  layer.name = "Two\nlines";
  EXPECT_EQ(FaultOfLayer(layer), kTextMapLayerName);
  layer = good;
  layer.address = "https://tile.example/{z}.png";
  EXPECT_EQ(FaultOfLayer(layer), kTextMapLayerAddress);
  layer = good;
  layer.greatestZoom = 23;
  EXPECT_EQ(FaultOfLayer(layer), kTextMapLayerZooms);
  layer.greatestZoom = 4;
  layer.leastZoom = 5;
  EXPECT_EQ(FaultOfLayer(layer), kTextMapLayerZooms);
}

TEST(TileLayers, AFaultIsToldInWords) {
  EXPECT_EQ(
      DescribeLayerFault(kTextMapLayerAddress),
      "The address of a map layer begins with https:// or http:// and a host, and behind them "
      "it has {z}, {x} and {y}, as in https://tile.example.org/{z}/{x}/{y}.png.");
  EXPECT_EQ(DescribeLayerFault(kTextMapLayerName),
            "A map layer needs a name that no other layer has.");
}

TEST(TileLayers, ThePageMayAskOnlyTheServersOfAllowedLayers) {
  const MapLayers layers{
      {"Allowed", "https://a.example/{z}/{x}/{y}", "", 0, 19},
      {"Same server", "https://A.example/topo/{z}/{x}/{y}", "", 0, 19},
      {"Switched off", "https://b.example/{z}/{x}/{y}", "", 0, 19},
      {"Not offered", "https://c.example/{z}/{x}/{y}", "", 0, 19},
      {"Never seen", "https://d.example/{z}/{x}/{y}", "", 0, 19},
      {"Broken", "https://e.example/{z}/{x}", "", 0, 19},
  };
  const MapSources maps{{"Allowed", 0x11},     {"Same server", 0x11}, {"Switched off", 0x01},
                        {"Not offered", 0x10}, {"Broken", 0x11},      {"Of another page", 0x11}};
  const PageLayers page = LayersForPage(layers, maps);
  EXPECT_THAT(page.origins, ElementsAre("https://a.example"));
  ASSERT_EQ(page.layers.size(), 5u);
  EXPECT_EQ(page.layers[4].name, "Never seen");
  EXPECT_THAT(LayersForPage(layers, {}).origins, IsEmpty());
}

TEST(TileLayers, ThePageGetsThemAsJson) {
  EXPECT_EQ(PageLayersJson({}), "[]");
  const MapLayers layers{{"A \"map\"", "https://a.example/{z}/{x}/{y}?k=1&l", "© <us>", 2, 18}};
  EXPECT_EQ(PageLayersJson(layers),
            R"([{"name": "A \"map\"", "url": "https://a.example/{z}/{x}/{y}?k=1&l", )"
            R"("credit": "© <us>", "minZoom": 2, "maxZoom": 18}])");
}

}  // namespace
