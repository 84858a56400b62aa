// Anchors the game library; components register themselves beside their classes.
