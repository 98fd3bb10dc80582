#!/usr/bin/env python3
# The 2D figure's search frames, player/search_0..3, drawn into the player sheet in the style of its
# other frames (the same limbs, colours and widths), below them: he squats and leans in, reaches
# down, and rummages with one hand then the other. Run again after the sheet changes; it replaces
# the row it drew before.
import json
import math
import os
import re
ROOT=os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..')
SVG=os.path.join(ROOT, 'assets/player/sprites/PlayerSheet.svg')
JS=os.path.join(ROOT, 'assets/player/sprites/PlayerSheet.json')
HIP=(96.0,180.1)
SHOULDER=(99.9,68.2)
def rot(p,c,deg):
    a=math.radians(deg); x,y=p[0]-c[0],p[1]-c[1]
    return (c[0]+x*math.cos(a)-y*math.sin(a), c[1]+x*math.sin(a)+y*math.cos(a))
def line(a,b,col,w):
    return f'<line x1="{a[0]:.1f}" y1="{a[1]:.1f}" x2="{b[0]:.1f}" y2="{b[1]:.1f}" stroke="{col}" stroke-width="{w}" stroke-linecap="round"/>'
def elbow(sh,hand,upper,lower,bend):
    # two-bone arm: the elbow off the shoulder-hand line on the side `bend` (+1 out, -1 in)
    dx,dy=hand[0]-sh[0],hand[1]-sh[1]; d=math.hypot(dx,dy)
    d=min(d,upper+lower-0.5)
    a=(upper*upper-lower*lower+d*d)/(2*d); h=math.sqrt(max(0.0,upper*upper-a*a))
    ux,uy=dx/math.hypot(dx,dy),dy/math.hypot(dx,dy)
    return (sh[0]+ux*a-uy*h*bend, sh[1]+uy*a+ux*h*bend)
def leg(hip,ankle,thigh,shin):
    return elbow(hip,ankle,thigh,shin,-1)
UPPER_BODY='''<path d="M 71.7 189.3 L 67.4 139.1 L 73.4 83.3 L 90.1 61.9 L 116.0 64.8 L 125.1 91.1 L 121.4 141.0 L 117.6 190.9 Z" fill="#d9633b" stroke="#d9633b" stroke-width="10" stroke-linejoin="round"/>
<line x1="76.3" y1="171.4" x2="75.2" y2="89.4" stroke="#b44f2c" stroke-width="6" stroke-linecap="round"/>
<line x1="73.8" y1="185.4" x2="115.8" y2="186.8" stroke="#2f2a2a" stroke-width="12" stroke-linecap="round"/>
<line x1="102.4" y1="54.3" x2="102.9" y2="40.3" stroke="#b87a52" stroke-width="16" stroke-linecap="round"/>
<ellipse cx="107.4" cy="24.4" rx="24" ry="27" fill="#c98a5e" transform="rotate(1.0 107.4 24.4)"/>
<path d="M 82.4 22.4 C 81.4 -4.6 117.4 -12.6 131.4 10.4 C 119.4 2.4 99.4 6.4 82.4 22.4 Z" fill="#2a211d"/>
<ellipse cx="94.4" cy="26.4" rx="5" ry="7" fill="#b87a52" transform="rotate(0.0 94.4 26.4)"/>
<circle cx="120.4" cy="22.4" r="3" fill="#2a211d"/>
<path d="M 116.4 37.4 q 4 3 9 1" stroke="#7a4a30" stroke-width="2.5" fill="none" stroke-linecap="round"/>'''
# (bend of the back in degrees, hips lowered by, back hand, front hand) per frame: he leans in,
# reaches down, rummages one hand then the other.
FRAMES=[(18,20,12,(150,215),(140,225)),(32,40,24,(168,250),(155,258)),(36,48,30,(158,262),(176,248)),(34,46,28,(176,252),(160,262))]
UPPER,LOWER=64,58
THIGH,SHIN=92,90
def reach(sh,hand):
    dx,dy=hand[0]-sh[0],hand[1]-sh[1]; d=math.hypot(dx,dy); most=0.97*(UPPER+LOWER)
    return hand if d<=most else (sh[0]+dx/d*most, sh[1]+dy/d*most)
def frame(bend,drop,behind,back,front):
    # he squats as he leans in: the hips go down and back, the feet stay where they stood
    hip=(HIP[0]-behind,HIP[1]+drop)
    sh=rot(SHOULDER,HIP,bend)
    sh=(sh[0]-behind,sh[1]+drop)
    back=reach(sh,back); front=reach(sh,front)
    out=[]
    bankle=(77.1,361.0); fankle=(99.2,362.0)
    bk=leg(hip,bankle,THIGH,SHIN); fk=leg(hip,fankle,THIGH,SHIN)
    out.append(line(hip,bk,'#2b3750',30)); out.append(line(bk,bankle,'#2b3750',25))
    out.append(line((67.1,361.0),(107.1,361.0),'#1f1917',16)); out.append('<circle cx="73.1" cy="357.0" r="9" fill="#1f1917"/>')
    be=elbow(sh,back,UPPER,LOWER,1)
    out.append(line(sh,be,'#a9482a',19)); out.append(line(be,back,'#b87a52',14))
    out.append(f'<circle cx="{back[0]:.1f}" cy="{back[1]:.1f}" r="8" fill="#b87a52"/>')
    dx,dy=-behind,drop
    out.append(f'<g transform="translate({dx:.1f} {dy:.1f}) rotate({bend} {HIP[0]} {HIP[1]})">\n{UPPER_BODY}\n</g>')
    out.append(line(hip,fk,'#3b4a6b',32)); out.append(line(fk,fankle,'#3b4a6b',27))
    out.append(line((89.2,362.0),(129.2,362.0),'#2b2320',16)); out.append('<circle cx="95.2" cy="358.0" r="9" fill="#2b2320"/>')
    fe=elbow(sh,front,UPPER,LOWER,1)
    out.append(line(sh,fe,'#d9633b',21)); out.append(line(fe,front,'#c98a5e',15))
    out.append(f'<circle cx="{front[0]:.1f}" cy="{front[1]:.1f}" r="9" fill="#c98a5e"/>')
    return '\n'.join(out)
svg=open(SVG).read()
svg=re.sub(r'<!-- search -->.*?<!-- /search -->\n','',svg,flags=re.S)
svg=svg.replace('height="2280" viewBox="0 0 1600 2280"','height="2660" viewBox="0 0 1600 2660"')
rows=['<!-- search -->']
for i,f in enumerate(FRAMES):
    rows.append(f'<g transform="translate({200*i} 2280)">\n{frame(*f)}\n</g>')
rows.append('<!-- /search -->')
svg=svg.replace('</svg>','\n'.join(rows)+'\n</svg>')
open(SVG,'w').write(svg)
js=json.load(open(JS))
js['height']=2660
js['sprites']=[s for s in js['sprites'] if not s['name'].startswith('player/search_')]
pivot=js['sprites'][0]['pivot']
for i in range(4):
    js['sprites'].append({'name':f'player/search_{i}','rect':[200*i,2280,200,380],'pivot':pivot})
json.dump(js,open(JS,'w'),indent=1)
