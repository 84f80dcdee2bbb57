#!/usr/bin/env python3
"""Writes the interface data: the materials in materials/ui/, the in-run interface template
(templates/hud/InRunInterface.json), the menu templates (templates/menus/), and the scenes
Splash, MainMenu and HudPreview. Run from anywhere:

    python3 assets/textures/ui/tool/make_data.py

Layout units: the interface camera is orthographic with size 5.68, so the portrait phone
screen (640 x 1136) spans x -3.2 ... 3.2 and y -5.68 ... 5.68 at 100 pixels per unit. The
camera keeps that 6.4-unit width in view on taller screens (its fitWidth) and shows more height
instead; a ViewAnchor keeps the heads-up display at the top and bottom edges there, and
stretches the full-screen pictures over the whole view (full_dim).
Transparent interface pictures draw in sortingOrder order; z only decides which collider a
pointer ray meets first (smaller z is nearer the camera).

The top BANNER units of every screen are the banner advertisement's (it covers the full width
there, over everything): nothing a player must see or press sits in them.
"""

import os
import sys

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from ui_data import (BOLD, box, button, cylinder, node, quad, text, ui_button, ui_canvas, ui_element,  # noqa: E402
                     ui_text, vec, write)

# ---------------------------------------------------------------- materials

MATERIALS = {}


def tex(name):
    return "textures/ui/%s.png" % name


def umat(name, texture=None, color=None, shader="Unlit/Transparent"):
    d = {"shader": shader}
    if texture:
        d["texture"] = tex(texture) if isinstance(texture, str) else texture
    if color:
        d["color"] = color
    MATERIALS[name] = d
    return "materials/ui/%s.json" % name


def smat(name, color, shader="Standard"):
    """A showroom material (lit unless told otherwise)."""
    MATERIALS["show/" + name] = {"shader": shader, "color": color}
    return "materials/ui/show/%s.json" % name


# Interface pictures, one shared material each so that equal pictures batch.
for _t in ("panel_dark", "panel_card", "banner_orange", "icon_coin", "icon_flame", "icon_ghost", "icon_magnet",
           "icon_flag", "icon_trophy", "icon_star", "icon_play", "icon_replay", "icon_home", "icon_share",
           "icon_cart", "icon_more", "icon_power", "icon_plus", "icon_video", "icon_speed", "icon_tag",
           "icon_arrow_l", "icon_arrow_r", "speedo_dial", "speedo_needle", "speedo_hub",
           "phone_tilt", "keycap", "sticker_new", "spinner", "lamp_on", "lamp_off", "logo_emblem",
           "stripe_glow", "overlay_vignette",
           "btn_brake_n", "btn_nitro_n", "btn_pause_n", "btn_camera_n"):
    umat(_t, _t)
for _k in ("highway", "city", "beachday", "beachnight", "Bridgevalley", "Island", "Desert", "Village",
           "UrbanCity", "NightCity"):
    umat("level_" + _k, "level_" + _k)

# The flame along the screen edges shows on both sides: the right one is mirrored, so its
# material draws both faces.
umat("flame_edge", "flame_edge", shader="Sprites/Default")
umat("flame_particle", texture={"type": "radial", "size": [32, 32], "colors": ["#ffffff", "#ffffff00"],
                               "wrap": "clamp"}, shader="Particles/Additive")
umat("caption_strip", color=[0.02, 0.03, 0.08, 0.72])
# Opaque: the loading cover, and the backdrop of the menu screens that hide the showroom (its
# bike would show through anything translucent).
umat("cover", texture={"type": "gradient", "size": [4, 256], "colors": ["#05070f", "#101838", "#2a1c4e"]},
     shader="Unlit/Texture")

# Tinted generic buttons: the white-ish face texture times the material's colour.
TINTS = {"green": "#2fd06a", "orange": "#ff8a1f", "blue": "#3d86ff", "red": "#f04848", "purple": "#a063ff",
         "grey": "#8d9ab8", "gold": "#ffc22e", "teal": "#19c7c2"}
BTN = {k: umat("button_" + k, "btn_generic_n", color=c) for k, c in TINTS.items()}
GENERIC = [tex("btn_generic_n"), tex("btn_generic_p")]


def pair(name):
    return [tex(name + "_n"), tex(name + "_p")]


M = {k: "materials/ui/%s.json" % k for k in MATERIALS}

# The banner's height at the top of the screen, in interface units (a phone banner, 320 x 50,
# across the 640 units of the portrait screen's width: at most one unit on any screen shape).
BANNER = 1.0
UNDER_BANNER = 5.68 - BANNER  # the highest a screen's content reaches

WHITE = "#ffffff"
GOLDTXT = "#ffd54a"
SOFT = "#b9c6e8"

# ---------------------------------------------------------------- shared widgets


def coin_balance_template():
    """The coin wallet widget of the menu screens: panel, coin and the balance."""
    return node("Coins", comps=[{"type": "TotalCoins", "coinsTxt": "Text"}], children=[
        quad("Panel", 0, 0, 2.3, 0.74, M["panel_dark"], 1),
        quad("Icon", -0.8, 0.0, 0.58, 0.58, M["icon_coin"], 2, z=-0.01),
        text("Text", 0.22, 0.0, "0", 0.44, GOLDTXT, order=3, z=-0.02),
    ])


def coins(x, y, name="Coins"):
    return {"name": name, "template": "templates/menus/CoinBalance.json", "position": vec((x, y, 0))}


def title_banner(name, x, y, w, h, label, size, order, z=0.0):
    return node(name, (x, y, z), children=[
        quad("Banner", 0, 0, w, h, M["banner_orange"], order),
        text("Label", 0.02, 0.04, label, size, WHITE, order=order + 1, z=-0.01),
    ])


def anchored(camera, edge):
    """Keeps an interface object at the top or bottom edge of a taller view ("Top", "Bottom"),
    or stretches it over the whole view ("Fill")."""
    return {"type": "ViewAnchor", "camera": camera, "anchor": edge}


def full_dim(name, order, z, collider=True, material=None, camera="UICamera"):
    """A picture over the whole screen, whatever its shape; with a collider it also stops
    presses reaching the buttons behind it (they meet it first and do nothing)."""
    comps = [{"type": "BoxCollider", "size": [1, 1, 0.1]}] if collider else []
    return quad(name, 0, 0, 6.8, 11.8, material or M["overlay_vignette"], order, z=z,
                comps=comps + [anchored(camera, "Fill")])


# ---------------------------------------------------------------- the in-run interface

def in_run_interface():
    hud_order = 2
    # The heads-up display keeps to the screen's top and bottom edges.
    TOP, BOTTOM = anchored("UICamera", "Top"), anchored("UICamera", "Bottom")
    hud = node("HUD", children=[
        # top left: coins, nitrous stock, ghost countdown
        node("CoinDisplay", (-2.0, UNDER_BANNER - 0.58, 0), comps=[TOP], children=[
            quad("Panel", 0, 0, 2.2, 0.74, M["panel_dark"], hud_order),
            quad("Icon", -0.76, 0, 0.58, 0.58, M["icon_coin"], hud_order + 1, z=-0.01),
            text("CoinText", 0.22, 0.0, "000", 0.48, GOLDTXT, order=hud_order + 2, z=-0.02),
        ]),
        node("NitrousMeter", (-2.0, UNDER_BANNER - 1.4, 0), comps=[TOP,
            {"type": "NitrousIndicator", "countDown": "HUD/NitrousMeter/Count",
             "scaler": "HUD/NitrousMeter/Gauge", "nitrousDecrementSpeed": 12}], children=[
            quad("Panel", 0, 0, 2.2, 0.66, M["panel_dark"], hud_order),
            node("Gauge", (-0.76, 0.02, -0.01), children=[
                quad("Flame", 0, 0, 0.52, 0.52, M["icon_flame"], hud_order + 1)]),
            text("Count", 0.22, 0.0, "000", 0.44, "#ffb347", order=hud_order + 2, z=-0.02),
        ]),
        node("GhostMeter", (-2.0, UNDER_BANNER - 2.14, 0), comps=[TOP,
            {"type": "GhostIndicator", "countDown": "HUD/GhostMeter/Count"}], children=[
            quad("Panel", 0, 0, 2.2, 0.66, M["panel_dark"], hud_order),
            quad("Icon", -0.76, 0.02, 0.52, 0.52, M["icon_ghost"], hud_order + 1, z=-0.01),
            text("Count", 0.22, 0.0, "000", 0.44, "#8fe3ff", order=hud_order + 2, z=-0.02),
        ]),
        # top centre: the distance, the biggest number on screen
        node("DistanceDisplay", (0.35, UNDER_BANNER - 0.58, 0), comps=[TOP], children=[
            quad("Panel", 0, 0, 2.1, 0.74, M["panel_dark"], hud_order),
            quad("Icon", -0.72, 0.02, 0.5, 0.5, M["icon_flag"], hud_order + 1, z=-0.01),
            text("DistanceText", 0.2, 0.0, "0 m", 0.46, WHITE, order=hud_order + 2, z=-0.02),
        ]),
        # top right: pause and camera view
        button("pauseIngame", 2.66, UNDER_BANNER - 0.58, 0.86, 0.86, M["btn_pause_n"], hud_order, comps=[TOP]),
        button("CameraChangeAngleBtn", 2.66, UNDER_BANNER - 1.56, 0.86, 0.86, M["btn_camera_n"], hud_order, comps=[TOP]),
        # bottom: brake under the left thumb, nitrous under the right, speed between them
        button("BrakeButton", -2.15, -4.42, 1.62, 1.62, M["btn_brake_n"], hud_order,
               children=caption(-0.98, "BRAKE", hud_order + 2), comps=[BOTTOM]),
        button("NitrousButton", 2.15, -4.42, 1.62, 1.62, M["btn_nitro_n"], hud_order,
               children=caption(-0.98, "NITRO", hud_order + 2), comps=[BOTTOM]),
        node("Speedometer", (0, -4.78, 0), comps=[BOTTOM], children=[
            quad("Dial", 0, 0, 1.8, 1.8, M["speedo_dial"], hud_order),
            text("Unit", 0, -0.42, "KM/H", 0.2, SOFT, order=hud_order + 1, z=-0.01),
            # The needle turns about the dial's centre: its picture hangs above the pivot.
            node("Needle", (0, 0, -0.02), rot=(0, 0, 120), children=[
                quad("Arm", 0, 0.34, 0.16, 0.68, M["speedo_needle"], hud_order + 2)]),
            quad("Hub", 0, 0, 0.26, 0.26, M["speedo_hub"], hud_order + 3, z=-0.03),
        ]),
        # the nitrous burn: flames licking up both screen edges
        node("NitrousFlame", (0, 0, 0.2), active=False, comps=[BOTTOM], children=[
            quad("GlowLeft", -2.9, -2.2, 1.0, 7.2, M["flame_edge"], 1),
            quad("GlowRight", 2.9, -2.2, -1.0, 7.2, M["flame_edge"], 1),
            flame_emitter("FlamesLeft", -3.05),
            flame_emitter("FlamesRight", 3.05),
        ]),
        # the close-call award slides in from the right and hides itself again
        node("CloseCallMessage", (0, UNDER_BANNER - 3.35, -0.5), active=False, comps=[
            {"type": "tweens", "buttonTween": "slideToRightSide", "canDisableOnComplete": True}], children=[
            quad("Banner", 0, 0, 3.7, 1.35, M["banner_orange"], 17),
            text("Title", 0.05, 0.26, "CLOSE CALL!", 0.4, WHITE, order=18, z=-0.01),
            quad("Coin", -0.42, -0.28, 0.42, 0.42, M["icon_coin"], 18, z=-0.01),
            text("Text", 0.3, -0.28, "+ 10", 0.42, "#fff3a0", order=19, z=-0.02),
        ]),
    ])

    pause = node("PauseMenu", (0, 0, -1.0), active=False, children=[
        full_dim("Shade", 20, 0.0),
        quad("Panel", 0, 0.3, 4.9, 4.8, M["panel_card"], 21, z=-0.1),
        title_banner("Title", 0, 2.55, 3.6, 1.05, "PAUSED", 0.52, 22, z=-0.2),
        button("resume", 0, 0.75, 4.0, 1.1, BTN["green"], 23, "RESUME", 0.42, M["icon_play"], 0.5, z=-0.3),
        button("mainmenu", 0, -0.75, 4.0, 1.1, BTN["blue"], 23, "MAIN MENU", 0.42, M["icon_home"], 0.55, z=-0.3),
    ])

    end_ui = full_dim("GameEndUI", 30, -2.0)
    end_ui["active"] = False

    row_y = (2.55, 1.45, 0.35)
    # Below the banner: the whole screen sits 0.6 lower than the centred layout would.
    low = 0.6
    card_y = 1.45 - low
    again_y, pair_y, continue_y = -1.55 - low, -2.95 - low, -4.8
    end_menu = node("GameEndMenu", (0, 0, -2.4), active=False, comps=[{
        "type": "EndScoreDisplayer", "coinsText": "GameEndMenu/Card/CoinsValue",
        "distancetext": "GameEndMenu/Card/DistanceValue", "bestDistanceText": "GameEndMenu/Card/BestValue",
        "coins": 0, "playAgainButton": "GameEndMenu/PlayAgain", "mainMenuButton": "GameEndMenu/mainmenu",
        "FbButton": "GameEndMenu/fShare", "NewSticker": "GameEndMenu/Card/NewSticker",
        "originalPositions": [[0, again_y, -0.3], [-1.38, pair_y, -0.3], [1.38, pair_y, -0.3]]}], children=[
        title_banner("Title", 0, 4.45 - low, 4.4, 1.2, "GAME OVER", 0.58, 31),
        node("Card", (0, card_y, -0.1), children=[
            quad("Panel", 0, 0, 5.6, 3.9, M["panel_card"], 31),
            text("Header", 0, 1.55, "RESULTS", 0.3, SOFT, order=32, z=-0.01),
            quad("CoinsIcon", -2.2, row_y[0] - 1.45, 0.6, 0.6, M["icon_coin"], 32, z=-0.01),
            text("CoinsCaption", -1.75, row_y[0] - 1.45, "COINS", 0.34, SOFT, anchor="MiddleLeft", align="Left",
                 order=33, z=-0.02),
            text("CoinsValue", 2.3, row_y[0] - 1.45, "0", 0.56, WHITE, anchor="MiddleRight", align="Right",
                 order=33, z=-0.02),
            quad("DistanceIcon", -2.2, row_y[1] - 1.45, 0.56, 0.56, M["icon_flag"], 32, z=-0.01),
            text("DistanceCaption", -1.75, row_y[1] - 1.45, "DISTANCE", 0.34, SOFT, anchor="MiddleLeft",
                 align="Left", order=33, z=-0.02),
            text("DistanceValue", 2.3, row_y[1] - 1.45, "0", 0.56, WHITE, anchor="MiddleRight", align="Right",
                 order=33, z=-0.02),
            quad("Separator", 0, -0.58, 5.0, 0.12, M["stripe_glow"], 32, z=-0.01),
            quad("BestIcon", -2.2, row_y[2] - 1.45, 0.58, 0.58, M["icon_trophy"], 32, z=-0.01),
            text("BestCaption", -1.75, row_y[2] - 1.45, "BEST", 0.34, GOLDTXT, anchor="MiddleLeft",
                 align="Left", order=33, z=-0.02),
            text("BestValue", 2.3, row_y[2] - 1.45, "0m", 0.56, GOLDTXT, anchor="MiddleRight", align="Right",
                 order=33, z=-0.02),
            # Designed at a third of its size: the new-best celebration scales it to 3.
            node("NewSticker", (-0.1, row_y[2] - 1.45 + 0.05, -0.05), scale=(0.4, 0.4, 0.4), active=False,
                 rot=(0, 0, 12), children=[
                     quad("Burst", 0, 0, 0.36, 0.36, M["sticker_new"], 34),
                     text("Label", 0, 0.005, "NEW!", 0.1, WHITE, order=35, z=-0.01)]),
        ]),
        button("PlayAgain", 0, again_y, 4.2, 1.2, BTN["green"], 36, "PLAY AGAIN", 0.44, M["icon_replay"], 0.6,
               z=-0.3),
        button("mainmenu", -1.38, pair_y, 2.6, 1.0, BTN["blue"], 36, "MENU", 0.38, M["icon_home"], 0.5, z=-0.3),
        button("fShare", 1.38, pair_y, 2.6, 1.0, BTN["purple"], 36, "SHARE", 0.38, M["icon_share"], 0.48, z=-0.3),
        # Continue the lost run after a rewarded video. What the button calls is the gameplay
        # scene's (its "_Controller" glue and its sounds): templates/gameplay/GameplayBase.json
        # connects it.
        ui_canvas("ContinueOffer", [
            ui_button("Continue", 0, continue_y, 4.2, 1.0, TINTS["gold"], "CONTINUE", 0.4, tex("icon_video"), 0.56),
        ]),
    ])

    loading = node("Loading", (0, 0, -3.0), active=False, children=[
        full_dim("Cover", 40, 0.0, material=M["cover"]),
        quad("Ring", 0, 0.6, 1.5, 1.5, M["spinner"], 41, z=-0.1),
        text("Label", 0, -0.65, "LOADING", 0.5, WHITE, order=42, z=-0.2),
    ])

    tutorial = node("Tutorial", (0, 0, -0.6), active=False, children=[
        node("TiltTuto", comps=[{"type": "TiltTuto", "description": "Tutorial/TiltTuto/Hint"}], children=[
            # Between the heads-up meters (under the banner) and the bike.
            node("Hint", (0, 0.62, 0), children=[
                quad("Panel", 0, 0, 4.7, 3.4, M["panel_card"], 14),
                text("Title", 0, 1.2, "TILT TO STEER", 0.44, WHITE, order=15, z=-0.01),
                quad("Phone", 0, 0.05, 2.0, 1.75, M["phone_tilt"], 15, z=-0.01),
                quad("KeyA", -1.0, -1.12, 0.58, 0.58, M["keycap"], 15, z=-0.01),
                text("A", -1.0, -1.09, "A", 0.34, "#1d2440", order=16, z=-0.02),
                text("Or", 0, -1.12, "or", 0.28, SOFT, bold=False, order=16, z=-0.02),
                quad("KeyD", 1.0, -1.12, 0.58, 0.58, M["keycap"], 15, z=-0.01),
                text("D", 1.0, -1.09, "D", 0.34, "#1d2440", order=16, z=-0.02),
            ]),
        ]),
    ])

    ui = {
        "type": "UIControl", "UICamera": "UICamera", "pauseMenu": "PauseMenu",
        "coinIngameCointainer": "HUD/CoinDisplay", "distanceInGameContainer": "HUD/DistanceDisplay",
        "pauseButton": "HUD/pauseIngame", "NitrousUiParent": "HUD/NitrousMeter", "GhostUiParent": "HUD/GhostMeter",
        "GameEndMenu": "GameEndMenu", "GameEndUI": "GameEndUI", "Loading": "Loading", "TutorialParent": "Tutorial",
        "NitrousParticle": "HUD/NitrousFlame", "coinMessageText": "HUD/CloseCallMessage/Text",
        "messageParent": "HUD/CloseCallMessage", "buttonTex": GENERIC,
        "buttonRenders": ["GameEndMenu/PlayAgain/Face", "PauseMenu/mainmenu/Face", "GameEndMenu/fShare/Face",
                          "PauseMenu/resume/Face", "GameEndMenu/mainmenu/Face"],
        "pauseButtonTex": pair("btn_pause"), "brakeButtonTex": pair("btn_brake"),
        "nitrousButton": pair("btn_nitro"), "CameraChangeAngleText": pair("btn_camera"),
        "pauseButtonRenderer": "HUD/pauseIngame/Face", "brakeRenderer": "HUD/BrakeButton/Face",
        "nitrousButtonRenderer": "HUD/NitrousButton/Face", "CameraChangeAngleRenderer": "HUD/CameraChangeAngleBtn/Face",
        "speedoMeterNeedle": "HUD/Speedometer/Needle",
        # Degrees about the view axis, counter-clockwise: +120 is the dial's rest, -120 its end.
        "needleRotations": [-20, 50, -95],
    }
    # The interface lives far above the road, so its colliders never meet the ride.
    return node("InRunUI", (0, 1000, 0), comps=[ui], children=[
        interface_camera(), hud, pause, end_ui, end_menu, loading, tutorial])


def caption(y, label, order):
    """A small label under a round button, with a dark drop shadow so it reads on a bright road."""
    return [text("CaptionShadow", 0.025, y - 0.025, label, 0.27, "#000000b0", order=order - 1, z=-0.01),
            text("Caption", 0, y, label, 0.27, WHITE, order=order, z=-0.02)]


def interface_camera(name="UICamera"):
    return node(name, (0, 0, -6), comps=[{
        "type": "Camera", "orthographic": True, "orthographicSize": 5.68, "fitWidth": 6.4, "nearClipPlane": 0.3,
        "farClipPlane": 20, "depth": 1, "clearFlags": "Depth", "cullingMask": ["UI"]}])


def flame_emitter(name, x):
    return node(name, (x, -5.9, 0), rot=(-90, 0, 0), comps=[{
        "type": "ParticleSystem", "emissionRate": 40, "startLifetime": [0.6, 1.1], "startSpeed": [3.5, 6.5],
        "startSize": [0.6, 1.1], "startColor": [1.0, 0.55, 0.15, 0.9], "shape": "Box", "shapeBox": [0.5, 0.2, 0.1],
        "velocityOverLifetime": {"x": [-0.4, 0.4], "y": 0, "z": 0},
        "colorOverLifetime": [[1, 0.9, 0.5, 1], [1, 0.5, 0.1, 0.7], [0.8, 0.2, 0.05, 0]],
        "sizeOverLifetime": [1, 0.8, 0.3], "materials": [M["flame_particle"]], "sortingOrder": 1}])


# ---------------------------------------------------------------- the showroom bikes

# Garage order of the catalogue.
BIKES = ["Hunter", "Eagle", "Racer", "Racer-X", "F1-Bike", "KTM", "Suzuki", "Yamaha", "Kawasaki Vulcan",
         "Yamaha YZF R15", "Suzuki Intruder", "KTM 390 Duke"]
# The garage shows the ride's own models (with their riders), turning on the showroom's table.
RIDE_MODEL = "templates/bikes/models/Bike%02dModel.json"
BIKE_SCALE = 0.88


def show_bike_template(i):
    return node("Bike%02d" % i, layer="Default", rot=(0, 145, 0), comps=[{"type": "ObjectRotate", "speed": 28}],
                children=[{"name": "Model", "template": RIDE_MODEL % i}])


# ---------------------------------------------------------------- the menu scene

def main_menu_screen():
    return node("MainMenu", comps=[{
        "type": "MainMenu", "uiCamera": "UICamera",
        "menuButtonRenders": ["MainMenu/Play/Face", "MainMenu/Store/Face", "MainMenu/more/Face",
                              "MainMenu/RateUs/Face", "MainMenu/Quit/Face"],
        "buttonTexture": GENERIC, "storeObject": "Store", "BIKESelection": "BIKESelection",
        "FreeCoins": "FreeCoins"}], children=[
        node("Logo", (0, UNDER_BANNER - 1.5, 0), scale=(0.9, 0.9, 1), children=[
            quad("Emblem", 0, 0, 6.2, 2.3, M["logo_emblem"], 1),
            text("Title", 0.05, 0.2, "NITROLANE", 0.6, "#ffb347", order=2, z=-0.01),
            text("Subtitle", 0.05, -0.5, "TRAFFIC RACER", 0.3, WHITE, order=2, z=-0.01),
        ]),
        coins(-1.55, UNDER_BANNER - 0.45),
        button("plus", -0.02, UNDER_BANNER - 0.45, 0.66, 0.66, M["icon_plus"], 4),
        button("Play", 0, -2.2, 4.2, 1.3, BTN["green"], 4, "PLAY", 0.56, M["icon_play"], 0.62),
        button("Store", 0, -3.55, 4.2, 1.05, BTN["orange"], 4, "SHOP", 0.44, M["icon_cart"], 0.58),
        button("more", -1.72, -4.85, 1.45, 1.0, BTN["blue"], 4, None, icon=M["icon_more"], isize=0.56,
               children=[text("Caption", 0, -0.68, "MORE", 0.22, SOFT, order=6)]),
        button("RateUs", 0, -4.85, 1.45, 1.0, BTN["gold"], 4, None, icon=M["icon_star"], isize=0.62,
               children=[text("Caption", 0, -0.68, "RATE", 0.22, SOFT, order=6)]),
        button("Quit", 1.72, -4.85, 1.45, 1.0, BTN["red"], 4, None, icon=M["icon_power"], isize=0.56,
               children=[text("Caption", 0, -0.68, "QUIT", 0.22, SOFT, order=6)]),
    ])


def garage_screen():
    bikes = ["Showroom/Turntable/Bikes/Bike%02d" % i for i in range(len(BIKES))]
    return node("BIKESelection", active=False, comps=[{
        "type": "BIKESelection", "uiCamera": "UICamera",
        "buttonRenders": ["BIKESelection/next/Face", "BIKESelection/previous/Face", "BIKESelection/play/Face",
                          "BIKESelection/buyBIKE/Face", "BIKESelection/wwq/Face"],
        "buttonTexture": GENERIC, "buyButton": "BIKESelection/buyBIKE", "playButton": "BIKESelection/play",
        "buyPopUp": "BuyPopUp", "InAPPMenu": "InAppMenu", "loadingLevelObj": "LevelSelection",
        "menuObj": "MainMenu", "BIKEMeshObjs": bikes,
        "BIKESpeedDisplayText": "BIKESelection/Info/Speed", "BIKEPriceDisplayText": "BIKESelection/Info/Price",
        "headingText": "BIKESelection/Heading"}], children=[
        coins(-1.6, UNDER_BANNER - 0.45),
        button("wwq", 1.7, UNDER_BANNER - 0.45, 2.5, 0.8, BTN["grey"], 4, "GARAGE", 0.34),
        text("Heading", 0, UNDER_BANNER - 1.4, "MODEL : Hunter ", 0.44, WHITE, order=4),
        button("previous", -2.45, 0.75, 1.25, 1.0, BTN["blue"], 4, None, icon=M["icon_arrow_l"], isize=0.62),
        button("next", 2.45, 0.75, 1.25, 1.0, BTN["blue"], 4, None, icon=M["icon_arrow_r"], isize=0.62),
        node("Info", (0, -2.35, 0), children=[
            quad("Panel", 0, 0, 5.6, 1.45, M["panel_dark"], 3),
            quad("SpeedIcon", -2.3, 0.3, 0.44, 0.44, M["icon_speed"], 4, z=-0.01),
            text("Speed", -1.92, 0.3, "Top speed : 120 kmh", 0.34, WHITE, anchor="MiddleLeft", align="Left",
                 order=5, z=-0.02),
            quad("PriceIcon", -2.3, -0.3, 0.44, 0.44, M["icon_tag"], 4, z=-0.01),
            text("Price", -1.92, -0.3, "PRice  :    FREE ", 0.34, GOLDTXT, anchor="MiddleLeft", align="Left",
                 order=5, z=-0.02),
        ]),
        button("buyBIKE", 0, -3.95, 3.8, 1.15, BTN["orange"], 4, "BUY", 0.48, M["icon_coin"], 0.62, active=False),
        button("play", 0, -3.95, 3.8, 1.15, BTN["green"], 4, "RIDE", 0.48, M["icon_play"], 0.56),
        text("Hint", 0, -5.15, "Back key or Esc: main menu", 0.22, SOFT, bold=False, order=4),
    ])


def buy_popup():
    return node("BuyPopUp", (0, 0, -0.5), active=False, comps=[{
        "type": "buyPopUP", "costText": "BuyPopUp/Card/Cost", "BIKESelectionMenu": "BIKESelection",
        "uiCamera": "UICamera"}], children=[
        node("Card", (0, -2.55, 0), children=[
            quad("Panel", 0, 0, 5.4, 3.3, M["panel_card"], 6),
            text("Question", 0, 1.05, "BUY THIS BIKE?", 0.42, WHITE, order=7, z=-0.01),
            quad("CoinIcon", -0.95, 0.22, 0.62, 0.62, M["icon_coin"], 7, z=-0.01),
            text("Cost", 0.25, 0.22, " 0", 0.6, GOLDTXT, order=8, z=-0.02),
        ]),
        button("YES", -1.3, -3.45, 2.2, 1.0, BTN["green"], 9, "YES", 0.44),
        button("NO", 1.3, -3.45, 2.2, 1.0, BTN["red"], 9, "NO", 0.44),
    ])


LEVELS = [("highway", "HIGHWAY"), ("city", "CITY"), ("beachday", "BEACH DAY"), ("beachnight", "BEACH NIGHT"),
          ("Bridgevalley", "GREEN VALLEY"), ("Island", "ISLAND"), ("Desert", "DESERT"), ("Village", "VILLAGE"),
          ("UrbanCity", "URBAN CITY"), ("NightCity", "NIGHT CITY")]


def level_screen():
    kids = [full_dim("Shade", 1, 0.5, collider=False, material=M["cover"]),
            title_banner("Title", 0, UNDER_BANNER - 0.65, 4.6, 1.1, "SELECT TRACK", 0.46, 3),
            button("dayLight", -1.25, UNDER_BANNER - 1.65, 2.2, 0.72, BTN["gold"], 3, "DAY", 0.3, M["icon_star"], 0.4),
            button("Sunny", 1.25, UNDER_BANNER - 1.65, 2.2, 0.72, BTN["teal"], 3, "SUNNY", 0.3, M["icon_star"], 0.4)]
    w, h = 2.3, 1.34
    for i, (name, caption) in enumerate(LEVELS):
        col, row = i % 2, i // 2
        x = -1.3 if col == 0 else 1.3
        y = UNDER_BANNER - 2.95 - row * 1.44
        kids.append(node(name, (x, y, 0), comps=[{"type": "BoxCollider", "size": vec((w, h, 0.2))}], children=[
            quad("Picture", 0, 0, w, h, M["level_" + name], 3),
            quad("Strip", 0, -h / 2 + 0.24, w - 0.16, 0.34, M["caption_strip"], 4, z=-0.01),
            text("Label", 0, -h / 2 + 0.24, caption, 0.24, WHITE, order=5, z=-0.02),
        ]))
    kids.append(button("BACK", -2.05, -5.15, 1.9, 0.7, BTN["grey"], 3, "BACK", 0.3, M["icon_arrow_l"], 0.38))
    return node("LevelSelection", active=False, comps=[{
        "type": "levelSelection", "uiCamera": "UICamera", "BIKESelection": "BIKESelection",
        "LadingSpin": "Loading"}], children=kids)


def loading_screen():
    return node("Loading", (0, 0, -1.0), active=False, children=[
        full_dim("Cover", 30, 0.0, collider=False, material=M["cover"]),
        node("Logo", (0, 3.3, -0.05), scale=(0.8, 0.8, 1), children=[
            quad("Emblem", 0, 0, 6.2, 2.3, M["logo_emblem"], 31),
            text("Title", 0.05, 0.2, "NITROLANE", 0.6, "#ffb347", order=32, z=-0.01),
            text("Subtitle", 0.05, -0.5, "TRAFFIC RACER", 0.3, WHITE, order=32, z=-0.01),
        ]),
        node("Spinner", (0, 0, -0.1), comps=[{"type": "LoadingSpin", "rotationDirection": [0, 0, -240]}], children=[
            quad("Ring", 0, 0, 1.6, 1.6, M["spinner"], 32)]),
        text("Label", 0, -1.45, "LOADING", 0.46, WHITE, order=33, z=-0.2),
        text("Tip", 0, -3.6, "Ride close past traffic\nfor +10 coins and nitrous!", 0.28, SOFT, bold=False,
             order=33, z=-0.2),
    ])


def shop_screen():
    lamps = []
    for k in range(4):
        x = -2.45 + k * 0.58
        lamps.append(quad("Socket%d" % (k + 1), x, -0.62, 0.5, 0.5, M["lamp_off"], 4, z=-0.01))
        lamps.append(quad("MagnetPower%d" % (k + 1), x, -0.62, 0.56, 0.56, M["lamp_on"], 5, z=-0.02,
                          active=False))
    return node("Store", active=False, comps=[{
        "type": "PurchaseItems", "Cam": "UICamera", "NitrousCost": 200, "MagnetCost": 1000,
        "mainmenu": "MainMenu", "Storemenu": "Store", "inAppMenu": "InAppMenu",
        "NitrousCountTxt": "Store/NitrousCard/Count",
        "MagnetPower1": "Store/MagnetCard/MagnetPower1", "MagnetPower2": "Store/MagnetCard/MagnetPower2",
        "MagnetPower3": "Store/MagnetCard/MagnetPower3", "MagnetPower4": "Store/MagnetCard/MagnetPower4",
        "BuyNitrousRender": "Store/NitrousCard/BuyNitrous/Face", "BuyMagnetRender": "Store/MagnetCard/BuyMagnet/Face",
        "BackRender": "Store/BackBtn/Face", "BuyNitrousTexture": GENERIC, "BuyMagnetTexture": GENERIC,
        "BackTexture": GENERIC}, {"type": "store"}], children=[
        full_dim("Shade", 1, 0.5, collider=False, material=M["cover"]),
        title_banner("Title", 0, UNDER_BANNER - 0.65, 4.2, 1.1, "ITEM SHOP", 0.5, 3),
        coins(0, UNDER_BANNER - 1.6),
        node("NitrousCard", (0, 1.1, 0), children=[
            quad("Panel", 0, 0, 5.8, 2.6, M["panel_card"], 3),
            quad("Icon", -2.15, 0.45, 1.0, 1.0, M["icon_flame"], 4, z=-0.01),
            text("Name", -1.45, 0.78, "NITROUS", 0.42, "#ffb347", anchor="MiddleLeft", align="Left", order=5),
            text("About", -1.45, 0.28, "Boost fuel you start\nevery run with", 0.24, SOFT, anchor="MiddleLeft",
                 align="Left", bold=False, order=5),
            text("Stock", -2.55, -0.62, "STOCK", 0.26, SOFT, anchor="MiddleLeft", align="Left", order=5),
            text("Count", -1.45, -0.62, "0", 0.44, WHITE, anchor="MiddleLeft", align="Left", order=5),
            button("BuyNitrous", 1.45, -0.62, 2.4, 0.9, BTN["orange"], 6, "200", 0.4, M["icon_coin"], 0.5,
                   z=-0.05),
        ]),
        node("MagnetCard", (0, -1.7, 0), children=[
            quad("Panel", 0, 0, 5.8, 2.6, M["panel_card"], 3),
            quad("Icon", -2.15, 0.45, 1.0, 1.0, M["icon_magnet"], 4, z=-0.01),
            text("Name", -1.45, 0.78, "MAGNET", 0.42, "#ff6a6a", anchor="MiddleLeft", align="Left", order=5),
            text("About", -1.45, 0.28, "Each upgrade pulls coins\none second longer", 0.24, SOFT,
                 anchor="MiddleLeft", align="Left", bold=False, order=5),
            button("BuyMagnet", 1.45, -0.62, 2.4, 0.9, BTN["orange"], 6, "1000", 0.4, M["icon_coin"], 0.5,
                   z=-0.05),
        ] + lamps),
        button("BackBtn", -1.5, -4.55, 2.5, 0.95, BTN["grey"], 3, "BACK", 0.36, M["icon_arrow_l"], 0.44),
        button("OkayBtn", 1.5, -4.55, 2.5, 0.95, BTN["green"], 3, "OK", 0.4),
    ])


def coin_pack_screen():
    # Product, the coins it grants as shown, and its price (the store's catalogue says the same,
    # assets/services/store.json; the purchaser's packs in templates/services).
    packs = [("buy1", "2,000", "$0.99", 1), ("buy2", "10,000", "$2.99", 2), ("buy3", "50,000", "$9.99", 3)]
    kids = [full_dim("Shade", 1, 0.5, collider=False, material=M["cover"]),
            title_banner("Title", 0, UNDER_BANNER - 0.65, 4.4, 1.1, "COIN PACKS", 0.48, 3),
            coins(0, UNDER_BANNER - 1.6)]
    for i, (name, amount, price, stack) in enumerate(packs):
        y = 1.85 - i * 1.75
        icons = [quad("Coin%d" % k, -1.9 + k * 0.22, 0.1 + k * 0.1, 0.7, 0.7, M["icon_coin"], 6 + k, z=-0.01 - 0.01 * k)
                 for k in range(stack)]
        kids.append(node(name, (0, y, 0), comps=[{"type": "BoxCollider", "size": [5.6, 1.55, 0.2]}], children=[
            quad("Face", 0, 0, 5.6, 1.55, BTN["gold"] if i == 2 else BTN["blue"], 5),
            text("Amount", 0.05, 0.18, amount, 0.52, WHITE, order=9, z=-0.05),
            text("Unit", 0.05, -0.36, "COINS", 0.26, WHITE, order=9, z=-0.05),
            quad("PricePanel", 1.85, 0.02, 1.4, 0.7, M["panel_dark"], 9, z=-0.04),
            text("Price", 1.85, 0.02, price, 0.34, GOLDTXT, order=10, z=-0.06),
        ] + icons))
    # "BACK" returns to the item shop on the release; the same release would reach whatever
    # button of the shop lies under it, so it sits where the shop has none.
    kids.append(button("BACK", 0, -3.75, 2.6, 0.9, BTN["grey"], 3, "BACK", 0.36, M["icon_arrow_l"], 0.44))
    return node("InAppMenu", active=False, children=kids, comps=[{
        "type": "InappPurchases", "_controller": "_Controller", "storeMenu": "Store", "uiCamera": "UICamera"}])


def free_coins_screen():
    """The free-coins offer: a video for coins, or sharing the game, one panel at a time (tabs
    switch them), and the maker's other games."""
    glue = "_Controller"
    video = "FreeCoins/Offers/freecoins"
    share = "FreeCoins/Offers/SharePanel"

    def tabs(selected):
        # Each panel marks its own tab as the chosen one: a bar under it.
        x = -1.4 if selected == 0 else 1.4
        return ui_element("Chosen", x, 2.1 - 0.47, 1.8, 0.1, comps=[
            {"type": "UiImage", "color": GOLDTXT, "shape": "Rounded", "cornerRadius": 5, "raycastTarget": False}])

    panel_y = -0.05
    video_panel = node("freecoins", (0, panel_y, 0), children=[
        quad("Panel", 0, 0, 5.6, 3.8, M["panel_card"], 3),
        quad("Video", 0, 0.95, 1.4, 1.4, M["icon_video"], 4, z=-0.01),
        text("Offer", 0, -0.05, "Watch a short video", 0.36, WHITE, order=5),
        node("Reward", (0, -0.7, 0), children=[
            quad("Coin", -0.75, 0, 0.6, 0.6, M["icon_coin"], 5, z=-0.01),
            text("Amount", 0.35, 0, "+ 50", 0.56, GOLDTXT, order=6, z=-0.02)]),
        ui_canvas("VideoOffer", [
            tabs(0),
            ui_button("FreeCoinsVideo", 0, panel_y - 1.45, 3.4, 0.85, TINTS["green"], "WATCH", 0.38,
                      tex("icon_play"), 0.46, calls=[(glue, "ShowRewardedAdToEarnCoins", None),
                                                     ("Sounds", "PlayClickSound", None)]),
        ]),
    ])
    share_panel = node("SharePanel", (0, panel_y, 0), active=False, children=[
        quad("Panel", 0, 0, 5.6, 3.8, M["panel_card"], 3),
        quad("Share", 0, 1.0, 1.3, 1.3, M["icon_share"], 4, z=-0.01),
        text("Title", 0, 0.05, "Tell your friends", 0.36, WHITE, order=5),
        text("About", 0, -0.45, "Send them Nitrolane with a\nmessage or a link", 0.24, SOFT, bold=False, order=5),
        ui_canvas("ShareOffer", [
            tabs(1),
            ui_button("ShareText", -1.3, panel_y - 1.45, 2.3, 0.8, TINTS["purple"], "MESSAGE", 0.3,
                      calls=[(glue, "ShareText", None), ("Sounds", "PlayClickSound", None)]),
            ui_button("ShareLink", 1.3, panel_y - 1.45, 2.3, 0.8, TINTS["blue"], "LINK", 0.3,
                      calls=[(glue, "ShareURL", None), ("Sounds", "PlayClickSound", None)]),
        ]),
    ])
    return node("FreeCoins", active=False, comps=[
        {"type": "freeCoinsADpromotion", "freecoins": "FreeCoins/Offers", "BIKESelectionMenu": "BIKESelection",
         "mainmenu": "MainMenu", "uiCamera": "UICamera"},
        {"type": "InAppOpen", "_FreeCoinsPanel": video, "_FreeCoinsPanel2": share}],
        children=[
            full_dim("Shade", 1, 0.5, collider=False, material=M["cover"]),
            title_banner("Title", 0, UNDER_BANNER - 0.65, 4.4, 1.1, "FREE COINS", 0.48, 3),
            coins(0, UNDER_BANNER - 1.6),
            node("Offers", children=[video_panel, share_panel]),
            ui_canvas("Tabs", order=5, children=[
                ui_button("VideoTab", -1.4, 2.1, 2.6, 0.72, TINTS["teal"], "VIDEO", 0.3, tex("icon_video"), 0.42,
                          calls=[("FreeCoins", "OpenInApp", video), ("Sounds", "PlayClickSound", None)]),
                ui_button("ShareTab", 1.4, 2.1, 2.6, 0.72, TINTS["purple"], "SHARE", 0.3, tex("icon_share"), 0.4,
                          calls=[("FreeCoins", "OpenInApp", share), ("Sounds", "PlayClickSound", None)]),
                ui_button("MoreGames", 0, -2.85, 4.0, 0.9, TINTS["orange"], "MORE GAMES", 0.36, tex("icon_more"), 0.46,
                          calls=[(glue, "MoreGames", None), ("Sounds", "PlayClickSound", None)]),
            ]),
            # "BACK" and "BACK1" act on the release; the same release reaches the next screen's
            # button under it, so they sit below every garage and main-menu button.
            button("BACK", -1.5, -5.05, 2.5, 0.85, BTN["grey"], 3, "GARAGE", 0.32, M["icon_arrow_l"], 0.42),
            button("BACK1", 1.5, -5.05, 2.5, 0.85, BTN["blue"], 3, "MENU", 0.36, M["icon_home"], 0.46),
        ])


def showroom():
    floor_tex = {"type": "solid", "size": [128, 128], "colors": ["#131a30"],
                 "rects": [{"rect": [0, 0, 0.025, 1], "color": "#2f4a8a"}, {"rect": [0, 0, 1, 0.025], "color": "#2f4a8a"}]}
    return node("Showroom", (0, -100, 0), layer="Default", children=[
        node("Main Camera", (0, 3.7, -8.2), rot=(21.5, 0, 0), tag="MainCamera", layer="Default", comps=[{
            "type": "Camera", "fieldOfView": 34, "nearClipPlane": 0.3, "farClipPlane": 80, "depth": 0,
            "clearFlags": "Skybox", "cullingMask": ["Default", "Player"]}]),
        node("Floor", (0, 0, 10), scale=(6, 1, 6), layer="Default", comps=[
            {"type": "MeshFilter", "mesh": "builtin:plane"},
            {"type": "MeshRenderer", "materials": [{"shader": "Standard", "texture": floor_tex,
                                                    "textureScale": [30, 30]}]}]),
        node("Turntable", (0, 0, 0), layer="Default", children=[
            cylinder("Base", (0, 0.04, 0), 3.8, 0.08, smat("turntable", "#2a3350"), axis="y"),
            cylinder("Glow", (0, 0.02, 0), 4.0, 0.04, smat("neon", "#39d0ff", shader="Unlit/Color"), axis="y"),
            node("Bikes", (0, 0.08, 0), scale=(BIKE_SCALE,) * 3, layer="Default",
                 children=[dict(show_bike_instance(i)) for i in range(len(BIKES))]),
        ]),
        node("Backdrop", (0, 3.5, 16), layer="Default", children=[
            box("Wall", (0, 0, 0.5), (60, 14, 0.5), smat("wall", "#161c3a")),
            box("Horizon", (0, -2.2, 0), (60, 0.08, 0.1), smat("neon", "#39d0ff", shader="Unlit/Color")),
            box("Band", (0, 2.6, 0), (60, 0.05, 0.1), smat("neon_orange", "#ff7a1a", shader="Unlit/Color")),
        ]),
    ])


def show_bike_instance(i):
    d = {"name": "Bike%02d" % i, "template": "templates/menus/bikes/ShowBike%02d.json" % i}
    if i != 0:
        d["active"] = False
    return d


def sounds(music=False):
    """The one-shot player of a scene: two alternating sources and one of its own; with music,
    the menu music too. (The ride's engine and background sounds are the gameplay scenes'.)"""
    kids = [
        node("SourceA", layer=None, comps=[{"type": "AudioSource", "playOnAwake": False}]),
        node("SourceB", layer=None, comps=[{"type": "AudioSource", "playOnAwake": False}]),
        node("Boost", layer=None, comps=[{"type": "AudioSource", "clip": "sounds/boost", "loop": True,
                                          "enabled": False}]),
    ]
    if music:
        # Not under a background-sounds object: the sound controller switches that off in the
        # first two scenes of the build, and this is where the menu music plays.
        kids.append(node("Music", layer=None, comps=[{"type": "AudioSource", "clip": "sounds/music", "loop": True,
                                                      "volume": 0.5}]))
    return node("Sounds", layer=None, comps=[
        {"type": "AudioSource", "playOnAwake": False},
        {"type": "SoundController", "audioSources": ["Sounds/SourceA", "Sounds/SourceB"],
         "boostAudioControl": "Sounds/Boost", "BgSoundsObj": None,
         "clickSound": "sounds/click", "BIKECrashSound": "sounds/crash", "coinHitSound": "sounds/coin",
         "pickUpSound": "sounds/pickup", "BrakeSound": "sounds/tick", "Slider": "sounds/tick"}], children=kids)


def main_menu_scene():
    return {"comment": "Generated by assets/textures/ui/tool/make_data.py: every menu screen is a root object "
                       "seen by the interface camera, one shown at a time; the garage bikes stand in the "
                       "showroom, drawn by the main camera behind the interface.",
            "objects": [
                interface_camera(),
                node("Sun", rot=(40, -30, 0), layer=None, comps=[{"type": "Light", "color": "#fff1e0", "intensity": 1.1}]),
                node("Look", layer=None, comps=[{
                    "type": "RenderSettings", "ambientLight": [0.42, 0.44, 0.55], "fog": True,
                    "fogColor": "#2a2456", "fogStartDistance": 18, "fogEndDistance": 60,
                    "skyTopColor": "#070b1e", "skyHorizonColor": "#2a2456"}]),
                sounds(music=True),
                showroom(),
                main_menu_screen(),
                garage_screen(),
                buy_popup(),
                level_screen(),
                loading_screen(),
                shop_screen(),
                coin_pack_screen(),
                free_coins_screen(),
                # The template services come with the splash; here too, so that the menu also
                # starts by itself (a second copy removes itself).
                {"name": "TemplateServices", "template": "templates/services/TemplateServices.json"},
                # The menus' ad placement and the glue their buttons call.
                node("_Controller", layer=None, comps=[
                    {"type": "AdsManagerZorvik"},
                    {"type": "TestScript",
                     "sampleText": "I'm riding Nitrolane: endless traffic, ten roads, twelve bikes. Can you beat "
                                   "my distance?",
                     "sampleURL": "https://play.google.com/store/apps/details?id=com.nitrolane.trafficracer"}]),
            ]}


def splash_scene(with_services):
    fade = umat("logo_emblem_fade", "logo_emblem", color=[1, 1, 1, 0])
    objs = [
        node("Main Camera", (0, 0, -6), tag="MainCamera", layer=None, comps=[{
            "type": "Camera", "orthographic": True, "orthographicSize": 5.68, "fitWidth": 6.4, "nearClipPlane": 0.3,
            "farClipPlane": 20, "clearFlags": "SolidColor", "backgroundColor": "#05070f"}]),
        full_dim("Backdrop", 0, 1.0, collider=False, material=M["cover"], camera="Main Camera"),
        quad("StreakA", -0.6, 2.1, 7.0, 0.12, M["stripe_glow"], 1, z=0.5),
        quad("StreakB", 0.8, -1.9, 6.0, 0.1, M["stripe_glow"], 1, z=0.5),
        # The logo starts transparent; the splash fades it (and its children) in.
        node("Logo", (0, 0.2, 0), children=[
            quad("Emblem", 0, 0, 6.2, 2.3, fade, 2),
            text("Title", 0.05, 0.2, "NITROLANE", 0.6, [1.0, 0.70, 0.28, 0.0], order=3, z=-0.01),
            text("Subtitle", 0.05, -0.5, "TRAFFIC RACER", 0.3, [1, 1, 1, 0], order=3, z=-0.01),
        ]),
        text("Footer", 0, -5.1, "TILT  \u2022  DODGE  \u2022  BOOST", 0.26, [0.72, 0.78, 0.95, 1], order=3),
        node("Splash", layer=None, comps=[{"type": "SpalshScreen", "logo": "Logo"}]),
        sounds(),
    ]
    if with_services:
        objs.append({"name": "TemplateServices", "template": "templates/services/TemplateServices.json"})
    return {"comment": "Generated by assets/textures/ui/tool/make_data.py: the logo fades in, then the main "
                       "menu loads after two seconds or at the first touch.", "objects": objs}


def hud_preview_scene():
    road_tex = {"type": "solid", "size": [64, 128], "colors": ["#4a4a52"],
                "rects": [{"rect": [0.48, 0.0, 0.04, 0.5], "color": "#f2f2f2"}]}
    return {"comment": "A small check scene for the in-run interface over a plain road, without a run "
                       "controller (the tutorial therefore never starts a ride).",
            "objects": [
                node("Main Camera", (0, 3, -8), rot=(12, 0, 0), tag="MainCamera", layer=None, comps=[{
                    "type": "Camera", "fieldOfView": 60, "clearFlags": "Skybox", "cullingMask": ["Default"]}]),
                node("Sun", rot=(50, -30, 0), layer=None, comps=[{"type": "Light", "color": "#fff2dc"}]),
                node("Look", layer=None, comps=[{
                    "type": "RenderSettings", "fog": True, "fogColor": "#c4d6ea", "fogStartDistance": 30,
                    "fogEndDistance": 150, "skyTopColor": "#3f74c8", "skyHorizonColor": "#c4d6ea"}]),
                node("Grass", (0, -0.02, 60), scale=(16, 1, 16), layer=None, comps=[
                    {"type": "MeshFilter", "mesh": "builtin:plane"},
                    {"type": "MeshRenderer", "materials": [{"shader": "Standard", "color": "#4f8f3a"}]}]),
                node("Road", (0, 0, 60), scale=(1.2, 1, 16), layer=None, comps=[
                    {"type": "MeshFilter", "mesh": "builtin:plane"},
                    {"type": "MeshRenderer", "materials": [{"shader": "Standard", "texture": road_tex,
                                                            "textureScale": [1, 30]}]}]),
                sounds(),
                {"name": "InRunUI", "template": "templates/hud/InRunInterface.json"},
            ]}


def main():
    services = os.path.exists(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..",
                                           "templates", "services", "TemplateServices.json"))
    write("templates/menus/CoinBalance.json", coin_balance_template())
    for i in range(len(BIKES)):
        write("templates/menus/bikes/ShowBike%02d.json" % i, show_bike_template(i))
    write("templates/hud/InRunInterface.json", in_run_interface())
    write("scenes/MainMenu.json", main_menu_scene())
    write("scenes/Splash.json", splash_scene(services))
    write("scenes/HudPreview.json", hud_preview_scene())
    for name, d in sorted(MATERIALS.items()):
        write("materials/ui/%s.json" % name, d)


if __name__ == "__main__":
    main()
