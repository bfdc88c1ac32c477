; Velkoran settings of the demo workspace
; paths are relative to the folder the program runs in

AreaFile   squish.cfg
EchoPath   msgbase
LinksFile  links.cfg

; the system's addresses, the main one first
Address    2:5020/1234@fidonet
Address    2:463/1234@fidonet
