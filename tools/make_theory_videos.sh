#!/usr/bin/env bash
# Makes the short question videos of the subject-four bank: simple animated road situations
# seen from above, drawn with ffmpeg's lavfi sources (coloured boxes, no fonts). The clips are
# committed under resources/theory/video/, so the build never needs ffmpeg; run this again
# only after changing a clip here.
#
#   bash tools/make_theory_videos.sh [output-folder]
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
out=${1:-$here/resources/theory/video}
mkdir -p "$out"

W=320 H=180 FPS=25

# A plain coloured input of the given size lasting the clip's duration.
box() { printf -- '-f lavfi -i color=c=%s:s=%s:r=%s:d=%s' "$1" "$2" "$FPS" "$DUR"; }

# The road drawn on the background: grass, asphalt from y=30 to y=150, white edge lines.
ROAD="drawbox=x=0:y=30:w=$W:h=120:c=0x55585e:t=fill,drawbox=x=0:y=34:w=$W:h=2:c=white:t=fill,drawbox=x=0:y=144:w=$W:h=2:c=white:t=fill"
# Windshields that show which way a 44x20 car faces.
FACING_RIGHT="drawbox=x=28:y=3:w=8:h=14:c=0x263238:t=fill,drawbox=x=4:y=3:w=5:h=14:c=0x263238:t=fill"
FACING_LEFT="drawbox=x=8:y=3:w=8:h=14:c=0x263238:t=fill,drawbox=x=35:y=3:w=5:h=14:c=0x263238:t=fill"
# Broken white lane lines at height y (dashes 24 long, gaps 24).
dashes() {
  local y=$1 x s=""
  for ((x = 0; x < W; x += 48)); do s+=",drawbox=x=$x:y=$y:w=24:h=2:c=white:t=fill"; done
  printf '%s' "$s"
}

encode() {
  local name=$1; shift
  # shellcheck disable=SC2046
  ffmpeg -loglevel error -y "$@" -frames:v $((DUR * FPS)) -an -c:v libx264 -preset veryslow \
    -crf 30 -pix_fmt yuv420p -profile:v main -movflags +faststart "$out/$name.mp4"
  echo "$out/$name.mp4: $(stat -c %s "$out/$name.mp4") bytes"
}

# 1. Pedestrians cross at a zebra crossing; our blue car slows down and stops before the stop
#    line, waits, and the pedestrian walks on across both halves of the road.
DUR=4
# Car: eases from x=8 to a stop at x=112 within 2 s (front bumper 8 px before the stop line).
car_x="8+104*min(1,t/2)*(2-min(1,t/2))"
zebra=""
for ((y = 40; y < 142; y += 12)); do zebra+=",drawbox=x=170:y=$y:w=34:h=6:c=white:t=fill"; done
# shellcheck disable=SC2046
encode s4_video_pedestrian \
  $(box 0xc5d6b2 ${W}x$H) $(box 0x1e88e5 44x20) $(box 0xfb8c00 10x10) $(box 0x8e24aa 10x10) \
  -filter_complex "[1]$FACING_RIGHT[car];[0]$ROAD,drawbox=x=0:y=87:w=$W:h=2:c=0xffc400:t=fill,drawbox=x=0:y=92:w=$W:h=2:c=0xffc400:t=fill$zebra,drawbox=x=164:y=94:w=3:h=50:c=white:t=fill[bg];[bg][car]overlay=x='$car_x':y=108[a];[a][2]overlay=x=176:y='160-38*t'[b];[b][3]overlay=x=190:y='20+30*t'"

# 2. On a one-way road of three lanes, the blue car crosses from the right-hand lane straight
#    over two lane lines into the left-hand lane in one sweep.
DUR=3
lane_y="if(lt(t,0.8),118,if(lt(t,2.2),118-76*(t-0.8)/1.4,42))"
# shellcheck disable=SC2046
encode s4_video_lane_change \
  $(box 0xc5d6b2 ${W}x$H) $(box 0x1e88e5 44x20) $(box 0xe53935 44x20) $(box 0xeceff1 44x20) \
  -filter_complex "[1]$FACING_RIGHT[car];[2]$FACING_RIGHT[red];[3]$FACING_RIGHT[white];[0]$ROAD$(dashes 70)$(dashes 108)[bg];[bg][car]overlay=x='20+60*t':y='$lane_y'[a];[a][red]overlay=x='170+30*t':y=80[b];[b][white]overlay=x='250+25*t':y=118"

# 3. An ambulance with flashing lights comes up behind in the left lane; the blue car moves
#    over to the right-hand lane and slows to let it pass.
DUR=4
amb_x="-70+95*t"
car_lane="if(lt(t,0.6),80,if(lt(t,1.6),80+38*(t-0.6),118))"
car_x="150+20*t-4*t*t"
# shellcheck disable=SC2046
encode s4_video_ambulance \
  $(box 0xc5d6b2 ${W}x$H) $(box 0x1e88e5 44x20) $(box white 56x22) $(box 0xd7000f 4x14) $(box 0xd7000f 14x4) \
  $(box 0x1565c0 8x6) $(box 0xd7000f 8x6) \
  -filter_complex "[1]$FACING_RIGHT[car];[0]$ROAD$(dashes 70)$(dashes 108)[bg];[bg][car]overlay=x='$car_x':y='$car_lane'[a];[a][2]overlay=x='$amb_x':y=79[b];[b][3]overlay=x='$amb_x+21':y=83[c];[c][4]overlay=x='$amb_x+16':y=88[d];[d][5]overlay=x='$amb_x+38':y=80:enable='lt(mod(t,0.4),0.2)'[e];[e][6]overlay=x='$amb_x+38':y=94:enable='gte(mod(t,0.4),0.2)'"

# 4. The signal ahead turns from green to yellow to red; the blue car slows and stops before
#    the stop line.
DUR=4
lamp() { printf ',drawbox=x=286:y=%s:w=14:h=14:c=%s:t=fill' "$1" "$2"; }
signal="drawbox=x=248:y=94:w=3:h=50:c=white:t=fill"
signal+=",drawbox=x=282:y=2:w=22:h=54:c=0x1a1a1a:t=fill"
signal+="$(lamp 6 0x3a0c0c)$(lamp 22 0x3a300a)$(lamp 38 0x0c2a14)"
signal+=",drawbox=x=286:y=38:w=14:h=14:c=0x19e05a:t=fill:enable='lt(t,1.2)'"
signal+=",drawbox=x=286:y=22:w=14:h=14:c=0xffc400:t=fill:enable='between(t,1.2,2)'"
signal+=",drawbox=x=286:y=6:w=14:h=14:c=0xff2a1f:t=fill:enable='gt(t,2)'"
car_x="10+190*min(1,t/3)*(2-min(1,t/3))"
# shellcheck disable=SC2046
encode s4_video_red_light \
  $(box 0xc5d6b2 ${W}x$H) $(box 0x1e88e5 44x20) $(box 0xe53935 44x20) \
  -filter_complex "[1]$FACING_RIGHT[car];[2]$FACING_LEFT[red];[0]$ROAD,drawbox=x=260:y=30:w=60:h=120:c=0x55585e:t=fill,drawbox=x=0:y=87:w=248:h=2:c=0xffc400:t=fill,drawbox=x=0:y=92:w=248:h=2:c=0xffc400:t=fill,$signal[bg];[bg][car]overlay=x='$car_x':y=108[a];[a][red]overlay=x='330-80*t':y=52"

# 5. An urban expressway of two lanes with an acceleration lane along its right-hand side. The
#    blue car speeds up in the acceleration lane with its left indicator flashing, lets the white
#    lorry in the main road go by and then merges in behind it before the lane ends.
DUR=4
taper=""
for ((x = 260; x < W; x += 8)); do
  taper+=",drawbox=x=$x:y=$((146 - (x - 252) * 36 / 68)):w=8:h=$((4 + (x - 252) * 36 / 68)):c=0xc5d6b2:t=fill"
done
merge_x="10+30*t+12*t*t"
merge_y="if(lt(t,2.2),118,if(lt(t,3),118-34*(t-2.2)/0.8,84))"
# shellcheck disable=SC2046
encode s4_video_expressway_merge \
  $(box 0xc5d6b2 ${W}x$H) $(box 0x1e88e5 44x20) $(box 0xeceff1 64x22) $(box 0xe53935 44x20) $(box 0xffa000 6x4) \
  -filter_complex "[1]$FACING_RIGHT[car];[2]drawbox=x=50:y=3:w=10:h=16:c=0x263238:t=fill[lorry];[3]$FACING_RIGHT[red];[0]$ROAD$(dashes 70)$(dashes 108)$taper[bg];[bg][car]overlay=x='$merge_x':y='$merge_y'[a];[a][4]overlay=x='$merge_x+38':y='$merge_y-2':enable='lt(mod(t,0.5),0.25)*lt(t,3)'[b];[b][lorry]overlay=x='90+70*t':y=83[c];[c][red]overlay=x='-40+90*t':y=44"

# 6. A two-way road; in our half a car is parked at the kerb. The e-bike ahead of the blue car
#    swerves out into the lane to pass it; the blue car slows down and keeps well back.
DUR=4
ebike_y="if(lt(t,1),130,if(lt(t,1.8),130-24*(t-1),106))"
follow_x="20+60*min(t,3.3)-9*min(t,3.3)*min(t,3.3)"
# shellcheck disable=SC2046
encode s4_video_ebike \
  $(box 0xc5d6b2 ${W}x$H) $(box 0x1e88e5 44x20) $(box 0x90a4ae 44x20) $(box 0xf57c00 26x10) $(box 0xfdd835 8x8) $(box 0xeceff1 44x20) \
  -filter_complex "[1]$FACING_RIGHT[car];[2]$FACING_RIGHT[parked];[5]$FACING_LEFT[oncoming];[0]$ROAD,drawbox=x=0:y=87:w=$W:h=2:c=0xffc400:t=fill,drawbox=x=0:y=92:w=$W:h=2:c=0xffc400:t=fill[bg];[bg][parked]overlay=x=220:y=122[a];[a][car]overlay=x='$follow_x':y=100[b];[b][3]overlay=x='110+45*t':y='$ebike_y'[c];[c][4]overlay=x='119+45*t':y='$ebike_y+1'[d];[d][oncoming]overlay=x='340-90*t':y=52"
